#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/ConteneurPrefs.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

// A preference store kept in memory and stored as a JSON document, in a file or
// in a shared memory buffer: the user's preference files and settings-set files.
// Beside the preferences it keeps a table of attributes (texts or booleans that
// describe the file itself), apart from the preferences. An attribute of
// another type that a file holds is logged and kept as it is, written back and
// copied with the others.
//
// The document is one object, UTF-8 without a mark, indented by two spaces,
// members sorted by the bytes of their names, non-ASCII characters as
// themselves. "attributs" holds the attributes; "prefs" the preferences, a key
// being split at its first full stop only: "affichage.police.taille" = 12 is the
// member "police.taille" of the object "affichage". Reading accepts any depth
// (nested objects give keys joined by full stops). Byte buffers are stored as
// their Base64 text.
//
// Writing merges: the stored document is loaded and only the members of the keys
// held here are replaced, so members the store does not know survive. A stored
// document that exists but does not parse is never replaced, and neither is any
// stored content when the document cannot be built (a key whose first part names
// a member that is not an object): Ecris then answers false and the storage is
// left exactly as it was. Files are written through a temporary file renamed in
// place (a symbolic link is followed: its target is replaced).
class PrefsJson : public ConteneurPrefs {
public:
    using ValeurPref = std::variant<int32_t, UniChaine, bool, ListeChaines>;
    using TablePrefs = std::map<UniChaine, ValeurPref>;
    using ValeurAttribut = std::variant<UniChaine, bool>;
    using TableAttributs = std::map<UniChaine, ValeurAttribut>;
    // Attributes of another type (numbers, lists, objects), as JSON text.
    using TableAttributsBruts = std::map<UniChaine, std::string>;

    enum TypeStockage : uint8_t { kFichier = 0, kTamponPartage = 1 };

    explicit PrefsJson(UniChemin const &chemin);
    explicit PrefsJson(std::shared_ptr<nbk::TamponMemoire> tampon);
    // Tables copied or moved; the buffer is shared.
    PrefsJson(PrefsJson const &autre) = default;
    PrefsJson(PrefsJson &&autre) = default;
    PrefsJson &operator=(PrefsJson const &autre) = default;
    PrefsJson &operator=(PrefsJson &&autre) = default;
    ~PrefsJson() override;

    // Each replaces the key's value, whatever kind it held.
    void MetsBooleen(UniChaine const &cle, bool valeur) override;
    void MetsEntier(UniChaine const &cle, int valeur) override;
    void MetsChaine(UniChaine const &cle, UniChaine const &valeur) override;
    void MetsTampon(UniChaine const &cle, nbk::TamponMemoire const &valeur) override;
    void MetsListeChaines(UniChaine const &cle, ListeChaines const &valeur) override;

    // Each only on a value of its own kind (an integer is no boolean).
    bool DonneEntier(UniChaine const &cle, int &valeur) override;
    bool DonneChaine(UniChaine const &cle, UniChaine &valeur) override;
    bool DonneBooleen(UniChaine const &cle, bool &valeur) override;
    // The string value decoded from Base64; false (buffer untouched) when the
    // text is not valid Base64.
    bool DonneTampon(UniChaine const &cle, nbk::TamponMemoire &valeur) override;
    bool DonneListeChaines(UniChaine const &cle, ListeChaines &valeur) override;
    bool Existe(UniChaine const &cle) const override;

    void MetsAttribut(UniChaine const &nom, UniChaine const &valeur);
    void MetsAttribut(UniChaine const &nom, bool valeur);
    // Avoids a text literal turning into the boolean form.
    void MetsAttribut(UniChaine const &nom, char16_t const *valeur) { MetsAttribut(nom, UniChaine(valeur)); }
    bool DonneAttributChaine(UniChaine const &nom, UniChaine &valeur) const;
    bool DonneAttributBooleen(UniChaine const &nom, bool &valeur) const;

    TablePrefs const &DonnePrefs() const { return prefs; }
    TableAttributs const &DonneAttributs() const { return attributs; }
    TableAttributsBruts const &DonneAutresAttributs() const { return autresAttributs; }
    std::vector<UniChaine> DonneCles() const;
    // No preference (attributes are not counted).
    bool EstVide() const { return prefs.empty(); }
    UniChemin DonneChemin() const { return chemin; }
    // Switches the storage to the file; the buffer is kept but no longer used.
    void MetsChemin(UniChemin const &nouveau);
    std::shared_ptr<nbk::TamponMemoire> DonneTamponPtr() const { return tampon; }
    TypeStockage DonneTypeStockage() const { return stockage; }

    // Loads the stored document into the tables, over what they hold (keys absent
    // from the document stay). False when the storage is not defined, the file
    // cannot be read or is empty, the text is not strict JSON (or nests deeper
    // than 512 levels), or a value has an unexpected type; what was read before
    // the failure stays. An empty memory buffer reads as an empty document.
    bool Lis();
    // Writes the merged document; false (storage untouched) when the storage is
    // not defined, the stored document cannot be loaded, the document cannot be
    // built or the file cannot be written. Tables and a missing file give an
    // empty file when nothing is to be written.
    bool Ecris();
    // Whether Ecris would now store exactly the bytes already stored. A file that
    // exists but cannot be opened throws nbk::exceptions::OuvertureEchouee.
    bool EstIdentiqueSurDisque() const;

    // Copies every preference (attribute) of the other store; with
    // garderExistants, keys already here keep their value.
    void AppliquePrefs(PrefsJson const &autre, bool garderExistants);
    void AppliqueAttributs(PrefsJson const &autre, bool garderExistants);
    // The same from a JSON document's "prefs" ("attributs") member; failures are
    // silent and keep what was read before them.
    void AppliquePrefs(nbk::TamponMemoire const &document, bool garderExistants);
    void AppliqueAttributs(nbk::TamponMemoire const &document, bool garderExistants);

    bool ContenuIdentique(PrefsJson const &autre) const;
    // Every preference of the other store is here with the same kind and value;
    // a key missing here makes it false unless tolererAbsents.
    bool Contient(PrefsJson const &autre, bool tolererAbsents) const;
    // Equal tables, same storage kind and the same path (file) or the very same
    // buffer (memory).
    bool operator==(PrefsJson const &autre) const;

private:
    bool StockageDefini() const;
    // Builds the document bytes into sortie (emptied first); false when the
    // stored document cannot be loaded or the document cannot be built.
    bool Ecris(nbk::TamponMemoire &sortie) const;

    TableAttributs attributs;
    TableAttributsBruts autresAttributs;
    UniChemin chemin;
    std::shared_ptr<nbk::TamponMemoire> tampon;
    TablePrefs prefs;
    TypeStockage stockage = kFichier;
};
