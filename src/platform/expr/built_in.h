#pragma once

#include "platform/expr/functions.h"

namespace orbelin::expr {

/// The groups that make up Functions::builtIn().
void addTextFunctions(Functions& functions);
void addNumberFunctions(Functions& functions);
void addDateFunctions(Functions& functions);
void addValueFunctions(Functions& functions);

} // namespace orbelin::expr
