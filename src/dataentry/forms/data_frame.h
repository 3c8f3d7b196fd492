#pragma once

#include "dataentry/detail_data.h"
#include "ui/pages.h"

namespace orbelin {

/// A page frame that carries the details of a data form: it loads and stores them page by page, and deletes them from
/// the last page back. `make<KivFrame2>(PageList{page("Fiche", ...), page("Opvolging", ...)})`. One of the named
/// controls that the program offers; no window in the program places it now.
class KivFrame2 : public Fluent<KivFrame2, PageFrame>, public DetailData {
public:
    using Fluent::Fluent;

    void placed() override;
    void loaddata(bool force) override;
    void savedata() override;
    void afterCommit() override;
    void deletedata(bool noUpdate) override;
    using Control::isShown;

private:
    friend void registerDetail(const Control& control, DetailData& detail);

    struct PageDetails {
        std::vector<DetailData*> containers;
        std::vector<DetailData*> nestedFrames;
    };
    std::vector<DetailData*> detailsOf(const Control* page);

    std::map<const Control*, PageDetails> m_details;
};

using PageList = std::vector<std::reference_wrapper<Page>>;

/// Gives the data of a placed control to the nearest KivFrame2 around it, or else to its data form.
void registerDetail(const Control& control, DetailData& detail);

} // namespace orbelin
