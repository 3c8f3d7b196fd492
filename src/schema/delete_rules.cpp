#include "schema/catalogue.h"

namespace orbelin::schema {

std::vector<db::DeleteRule> deleteRules()
{
    return {};
}

} // namespace orbelin::schema
