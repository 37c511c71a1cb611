#pragma once

#include <vector>

#include "game/config/Employee.h"

// A row of the staff tab of the management window, given its staff group's levels.
class IEmployeeRow {
  public:
    virtual ~IEmployeeRow() = default;
    virtual void SetData(const std::vector<Employee>& employee) = 0;
};
