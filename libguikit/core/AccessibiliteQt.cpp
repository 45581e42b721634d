/*
 * Defines the shared announcement fragments and two text helpers that work on UTF-16 units.
 */
#include "libguikit/core/AccessibiliteQt.h"

#include <string_view>

#include "libguikit/core/BaliseLien.h"

// These are namespace-level objects, so another source file's static initialisers must not count
// on them being built already.
UniChaine const AccessibiliteQt::kBaliseContenu(u"<contenu>");
UniChaine const AccessibiliteQt::kEspace(u" ");
UniChaine const AccessibiliteQt::kPoint(u". ");
UniChaine const AccessibiliteQt::kRaccourciClavier(u"raccourci clavier");
UniChaine const AccessibiliteQt::kVirgule(u", ");

UniChaine AccessibiliteQt::MettreCategorieAuLong(UniChaine const &texte, UniChaine const &categorie)
{
    std::u16string_view const t = texte.Texte();
    std::size_t const virgule = t.rfind(u',');
    // Cuts at the last comma: "aimer, v." with the category "verbe" gives "aimer, verbe. ".
    UniChaine resultat(virgule == std::u16string_view::npos ? std::u16string_view() : t.substr(0, virgule));
    resultat.NettoieHTML();
    resultat.AjouteFin(kVirgule);
    resultat.AjouteFin(categorie);
    resultat.AjouteFin(kPoint);
    return resultat;
}

int AccessibiliteQt::TrouvePosPremiereOccurence(UniChaine const &texte, UniChaine const &motif)
{
    // An empty pattern gives 0, the same result as a pattern at the start or one not found.
    if (motif.EstVide())
        return 0;
    std::size_t const position = texte.Texte().find(motif.Texte());
    return position == std::u16string::npos ? 0 : static_cast<int>(position);
}

BaliseLien::~BaliseLien() = default;
