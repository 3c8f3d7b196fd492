#pragma once

#include "platform/report/error.h"
#include "platform/report/layout.h"

namespace orbelin::report {

/// Finds layouts by name, in any case: in the dossier's `USER` folder, then in its `REPORTS` folder, then among those
/// that the program carries, then in the folders added to the program's search path (the installation's common
/// files, which every dossier shares). Members throw `Error`.
class Library {
public:
    /// Where a layout is kept. `System` is `REPORTS` together with the program's own layouts.
    enum class Shelf { User, System };

    /// Without a dossier folder there are only the program's own layouts.
    explicit Library(QString dossierFolder = {}) : m_dossierFolder(std::move(dossierFolder)) {}

    /// With `System`, a user's copy is passed over.
    Layout load(const QString& name, Shelf from = Shelf::User) const;
    /// The layout laid out on other paper than its file names, as a printer set-up gives it: a list's house style
    /// fits its columns to that paper's width.
    Layout loadOnPaper(const QString& name, QSizeF paper) const;
    bool has(const QString& name, Shelf shelf) const;
    /// Sorted, without extension.
    QStringList names(Shelf shelf) const;

    /// Stores the layout under its name, which must be a bare file name.
    void save(const Layout& layout, Shelf shelf) const;
    /// Copies the system layout's file to `USER`, over a copy that is there.
    void copyToUser(const QString& name) const;

    /// A file that a layout names, such as a logo: by its full path, or looked for as layouts are.
    std::optional<QString> findFile(const QString& fileName, Shelf from = Shelf::User) const;

    /// Adds a folder at the end of the search path of every library of the program, once; an empty one is passed by.
    /// The session does so as it starts.
    static void appendToSearchPath(const QString& folder);
    /// The folders added, in their order.
    static QStringList searchPath();
    /// Takes them out again, as a session that ends leaves no path to the next.
    static void clearSearchPath();

private:
    QString folder(Shelf shelf) const;
    QString writablePath(const QString& name, Shelf shelf) const;
    /// How messages name a layout file.
    QString placeOf(const QString& path) const;

    QString m_dossierFolder;
};

} // namespace orbelin::report
