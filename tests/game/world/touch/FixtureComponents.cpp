// The live-world fixture components, registered for this test program.
#include "../WorldFixture.h"

namespace worldtest {

TW_REGISTER_COMPONENT(TestItem)
TW_REGISTER_COMPONENT(TestCreature)
TW_REGISTER_COMPONENT(TestBodyPart)
TW_REGISTER_COMPONENT(TestConnectTool)

}  // namespace worldtest
