/*
 * Reads tab-separated lines and builds the word and definition records they describe, handing each
 * to the writer. Two pointers carry the state from line to line: the current word and the current
 * definition, at most one of them set, which decides where a dependent line goes. A record is
 * handed over as soon as its opening line is read, and later lines fill it through the same
 * pointer. An error ends the reading by exception, with earlier records already handed over.
 */
#include "modules/common/multilingue/SourceDefinitions.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/multilingue/DecoupeChamps.h"

namespace multilingue {

namespace {

[[noreturn]] void Erreur(unsigned noLigne, std::string const &quoi)
{
    throw std::runtime_error("ligne " + std::to_string(noLigne) + " : " + quoi);
}

// Accepts plain decimal digits only: an empty field, a sign, a space or trailing text is refused,
// so "12a" fails because the parse stops before the "a". The maximum lets callers narrow the
// result without losing bits.
uint64_t Nombre(unsigned noLigne, std::string_view texte, uint64_t maximum)
{
    uint64_t valeur = 0;
    auto const [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    if (texte.empty() || ec != std::errc() || fin != texte.data() + texte.size() || valeur > maximum)
        Erreur(noLigne, "nombre invalide : « " + std::string(texte) + " »");
    return valeur;
}

// The view points into the line buffer, which the next line overwrites, so the bytes are copied
// out first.
nbk::ChaineN Texte(std::string_view t)
{
    return nbk::ChaineN(std::string(t), nbk::ChaineN::kCodageUTF8);
}

// Each key is held to 56 bits, the same limit as for the keys given alone on a line.
nbk::ListeC<uint64_t> Cles(unsigned noLigne, std::string_view texte)
{
    nbk::ListeC<uint64_t> cles;
    for (std::string_view c : Decoupe(texte, ','))
        cles.Ajoute(Nombre(noLigne, c, UINT64_MAX >> 8));
    return cles;
}

} // namespace

void LisSourceDefinitions(std::istream &source, EcrivainDefinitions &ecrivain)
{
    CodeChaines const code = ecrivain.Code();
    std::shared_ptr<StructureDefsMotMLCommun> mot;
    std::shared_ptr<StructureDefMLCommun> def;
    std::string ligne;
    unsigned noLigne = 0;
    while (LigneSuivante(source, ligne, noLigne)) {
        std::vector<std::string_view> const c = Decoupe(ligne, '\t');
        // Must run before any field after the first is used, as indexing the vector checks
        // nothing. The count is exact, so a tab inside a text is refused too: a "def" line whose
        // text holds one has 5 fields, not 4.
        auto attend = [&](std::size_t n) {
            if (c.size() != n)
                Erreur(noLigne, "nombre de champs inattendu pour « " + std::string(c[0]) + " »");
        };
        // Refuses a dependent line when no word is open, which includes any such line after a
        // "def".
        auto leMot = [&]() -> StructureDefsMotMLCommun & {
            if (!mot)
                Erreur(noLigne, "« " + std::string(c[0]) + " » hors d'un mot");
            return *mot;
        };
        auto laDef = [&]() -> StructureDefMLCommun & {
            if (!def)
                Erreur(noLigne, "« " + std::string(c[0]) + " » hors d'une définition");
            return *def;
        };
        if (c[0] == "mot") {
            attend(2);
            mot = std::make_shared<StructureDefsMotMLCommun>(code);
            // Closes the definition, so that an "exemple" or "note" below this word cannot slip
            // into the definition before it.
            def.reset();
            ecrivain.AjouteMot(static_cast<uint32_t>(Nombre(noLigne, c[1], UINT32_MAX)), mot);
        } else if (c[0] == "motdef") {
            attend(2);
            leMot().IdsDefinitions.Ajoute(Nombre(noLigne, c[1], UINT64_MAX >> 8));
        } else if (c[0] == "section" || c[0] == "supersens") {
            attend(3);
            StructureDefsMotMLCommun &m = leMot();
            if (c[0] == "section") {
                // The two kinds share their layout of fields but have distinct record types and go
                // to separate lists of the word.
                auto s = std::make_shared<StructureDefSectionMLCommun>(code);
                s->Titre = Texte(c[1]);
                s->IdsDefinitions = Cles(noLigne, c[2]);
                m.Sections.Ajoute(s);
            } else {
                auto s = std::make_shared<StructureDefSuperSensMLCommun>(code);
                s->Titre = Texte(c[1]);
                s->IdsDefinitions = Cles(noLigne, c[2]);
                m.SuperSens.Ajoute(s);
            }
        } else if (c[0] == "def") {
            attend(4);
            def = std::make_shared<StructureDefMLCommun>(code);
            // Closes the word in turn: a "motdef" after this line needs a new "mot" first.
            mot.reset();
            def->NoSens = static_cast<uint32_t>(Nombre(noLigne, c[2], UINT32_MAX));
            def->Texte = Texte(c[3]);
            ecrivain.AjouteDefinition(Nombre(noLigne, c[1], UINT64_MAX >> 8), def);
        } else if (c[0] == "exemple") {
            attend(2);
            laDef().Exemples.Ajoute(Texte(c[1]));
        } else if (c[0] == "note") {
            attend(2);
            laDef().Notes.Ajoute(Texte(c[1]));
        } else if (c[0] == "sousdef") {
            attend(2);
            laDef().IdsSousDefinitions.Ajoute(Nombre(noLigne, c[1], UINT64_MAX >> 8));
        } else if (c[0] == "formulation") {
            attend(3);
            auto f = std::make_shared<StructureChMarquesMLCommun>(code);
            // The maximum of 255 makes the cast to one byte exact.
            f->Affichage = static_cast<uint8_t>(Nombre(noLigne, c[1], UINT8_MAX));
            f->Chaine = Texte(c[2]);
            laDef().Formulations.Ajoute(f);
        } else if (c[0] == "carte") {
            attend(3);
            // Stored as the converter reads a map: "name|coordinates". A bar in
            // the name would move the split, so it is refused here.
            if (c[1].empty() || c[1].find('|') != std::string_view::npos || c[2].empty())
                Erreur(noLigne, "carte invalide");
            laDef().Cartes.Ajoute(Texte(std::string(c[1]) + "|" + std::string(c[2])));
        } else {
            Erreur(noLigne, "enregistrement inconnu « " + std::string(c[0]) + " »");
        }
    }
}

} // namespace multilingue
