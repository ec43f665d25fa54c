#include "ObjectFixture.h"

// The live-world fixture components, registered in this program too.
namespace worldtest {

TW_REGISTER_COMPONENT(TestItem)
TW_REGISTER_COMPONENT(TestCreature)
TW_REGISTER_COMPONENT(TestBodyPart)
TW_REGISTER_COMPONENT(TestConnectTool)

}  // namespace worldtest
