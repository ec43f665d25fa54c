/*
 * Hooks of the template test components append to one shared log and record what the fields held
 * at creation; the registrations let templates name these types.
 */
#include "TestComponents.h"

namespace tpl {

std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
}

void TestLimb::OnCreated() {
    // Fields filled in after this hook would leave the default 1 here.
    strengthSeenAtCreate = strength;
    Events().push_back("Created:" + name());
}
void TestLimb::OnEnabled() { Events().push_back("Enabled:" + name()); }
void TestLimb::OnDestroyed() { Events().push_back("Destroyed:" + name()); }
void TestRig::OnCreated() {
    headWasSetAtCreate = static_cast<bool>(head);
    Events().push_back("RigCreated:" + name());
}
void TestRig::OnDestroyed() { Events().push_back("RigDestroyed:" + name()); }

TW_REGISTER_COMPONENT(TestLimb)
TW_REGISTER_COMPONENT(TestRig)
TW_REGISTER_COMPONENT(TestFancyRig)
TW_REGISTER_COMPONENT(TestLoader)
TW_REGISTER_COMPONENT(TestDial)

}  // namespace tpl
