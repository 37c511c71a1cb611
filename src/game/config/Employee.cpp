/*
 * Builds the table that ties each JSON key of an Employee record to the member it fills. A static
 * local holds it, so the chain of Add calls runs once, on the first call, and later calls hand out
 * a reference to the same object, which lasts until the program destroys its statics.
 */
#include "game/config/Employee.h"

#include "engine/json/JsonFields.h"

const engine::JsonFields<Employee>& Employee::Fields() {
    // Plain auto makes fields an object of its own, so it does not depend on the temporary that
    // starts the chain.
    static const auto fields = engine::JsonFields<Employee>()
                                   .Add("ID", &Employee::ID)
                                   .Add("Group", &Employee::Group)
                                   .Add("Region", &Employee::Region)
                                   .Add("Name", &Employee::Name)
                                   .Add("Description", &Employee::Description)
                                   .Add("Level", &Employee::Level)
                                   .Add("UpdateCost", &Employee::UpdateCost)
                                   .Add("UpdateTime", &Employee::UpdateTime)
                                   .Add("PrestigeAddition", &Employee::PrestigeAddition)
                                   .Add("IsTipAddition", &Employee::IsTipAddition)
                                   .Add("SkillDesc", &Employee::SkillDesc)
                                   .Add("SkillVal1", &Employee::SkillVal1)
                                   .Add("SkillVal2", &Employee::SkillVal2)
                                   .Add("SkillVal3", &Employee::SkillVal3)
                                   .Add("WorkTime", &Employee::WorkTime)
                                   .Add("RestTime", &Employee::RestTime)
                                   .Add("Dialog", &Employee::Dialog)
                                   .Add("Unlock", &Employee::Unlock);
    return fields;
}
