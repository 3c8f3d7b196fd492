#pragma once

#include <QString>

namespace orbelin {

/// What identifies an article: its group and its code within that group, both without trailing blanks.
struct ArticleKey {
    QString group;
    QString code;

    bool operator==(const ArticleKey&) const = default;
};

} // namespace orbelin
