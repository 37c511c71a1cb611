/*
 * Ties the JSON keys of a patient type to the members of Customer through one shared, constant
 * field list. DataManager loads these records into a flat list and finds one by Group.
 */
#include "game/config/Customer.h"

#include "engine/json/JsonFields.h"

const engine::JsonFields<Customer>& Customer::Fields() {
    // Built on the first call, then reused. The quoted key and the member pointer are independent:
    // renaming a member leaves the key alone, while changing a string such as "SkillTpye" or
    // "reward" asks for another key in the document.
    static const auto fields = engine::JsonFields<Customer>()
                                   .Add("ID", &Customer::ID)
                                   .Add("Group", &Customer::Group)
                                   .Add("Name", &Customer::Name)
                                   .Add("Description", &Customer::Description)
                                   .Add("Icon", &Customer::Icon)
                                   .Add("MasterUnlock", &Customer::MasterUnlock)
                                   .Add("UnlockPrestige", &Customer::UnlockPrestige)
                                   .Add("UnlockAdorn", &Customer::UnlockAdorn)
                                   .Add("UnlockLetter", &Customer::UnlockLetter)
                                   .Add("UnlockHair", &Customer::UnlockHair)
                                   .Add("UnlockAdvertise", &Customer::UnlockAdvertise)
                                   .Add("HairChose", &Customer::HairChose)
                                   .Add("SkillDesc", &Customer::SkillDesc)
                                   .Add("SkillTpye", &Customer::SkillTpye)
                                   .Add("SkillVal", &Customer::SkillVal)
                                   .Add("Story", &Customer::Story)
                                   .Add("reward", &Customer::reward)
                                   .Add("type", &Customer::type)
                                   .Add("AppointmentTask", &Customer::AppointmentTask);
    return fields;
}
