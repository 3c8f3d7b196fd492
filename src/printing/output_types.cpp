#include "printing/output_types.h"

namespace orbelin::printing {

const std::vector<OutputType>& outputTypes()
{
    using report::Format;
    static const std::vector<OutputType> types = {
        {"PDF", "PDF", "PDF", Format::Pdf},
        {"Word", "DOC", "DOC", Format::Word},
        {"Excel (layout)", "XLS", "XLS", Format::Excel},
        {"HTML", "HTML", "HTML", Format::Html},
        {"Word (flow)", "FDOC", "DOC", Format::WordFlow},
        {"Excel (flat)", "STANDAARD", "XLS", Format::ExcelFlat, true},
    };
    return types;
}

const OutputType* findOutputType(const std::vector<OutputType>& types, const QString& code)
{
    for (const OutputType& type : types)
        if (type.code.compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            return &type;
    return nullptr;
}

const std::vector<OutputDestination>& outputDestinations()
{
    static const std::vector<OutputDestination> destinations = {{"Openen", "O"}, {"Bestand", "B"}, {"Email", "E"}};
    return destinations;
}

} // namespace orbelin::printing
