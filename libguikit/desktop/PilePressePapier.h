#pragma once

// A stack of complete snapshots of the application clipboard, and the plain-text
// clipboard routines. A caller that uses the clipboard for itself saves
// everything it holds first (every format with its bytes) and puts it back
// afterwards; saves nest. A snapshot shares the clipboard's bytes (Qt's
// implicit sharing), so it costs no more memory than the clipboard holds.
// GUI thread only; one stack is used from one thread.

#include <deque>
#include <map>
#include <string>

#include <QByteArray>
#include <QString>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class QMimeData;

class LIBGUIKIT_EXPORT PilePressePapier {
public:
    // Format name (as Qt names it) → bytes, ordered by name code unit by code unit.
    using Instantane = std::map<QString, QByteArray>;

    PilePressePapier() = default;
    PilePressePapier(PilePressePapier const &) = default;
    PilePressePapier &operator=(PilePressePapier const &) = default;
    ~PilePressePapier() = default;

    // Pushes a snapshot of the clipboard; nothing when it has no content at all.
    void Sauvegarde();
    // Pops the newest snapshot and puts it on the clipboard; nothing on an
    // empty stack. An empty snapshot empties the clipboard.
    void Restaure();

    std::size_t Profondeur() const { return pile.size(); }

private:
    std::deque<Instantane> pile;
};

namespace RoutinesGenerales {
// The clipboard's plain text in UTF-8; empty when it holds copied files (unless
// ignorerFichiers) or no text. The first argument is not consulted.
LIBGUIKIT_EXPORT std::string DonneTexteBrutDepuisPressePapier(std::string inutilise, bool ignorerFichiers);
// Puts the text on the clipboard in place of everything it held.
LIBGUIKIT_EXPORT void MetsTexteBrutDansPressePapierGeneral(UniChaine const &texte);
// Whether the data holds copied files: the Windows shell's file-name format,
// or a "text/uri-list" or "x-special/gnome-copied-files" naming a "file:" URL.
LIBGUIKIT_TEST_EXPORT bool ContientFichiersCopies(QMimeData const &donnees);
} // namespace RoutinesGenerales
