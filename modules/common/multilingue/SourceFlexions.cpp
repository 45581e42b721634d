/*
 * Reads tab-separated lines into the writer of inflections and variants. A word is gathered over
 * several lines and handed over only when the next "mot" line or the end of the source shows that
 * it is complete, because the writer stores a copy. Pair lines go to the writer at once and
 * neither need nor close the current word. Each line gets its own Lecteur, which converts the
 * fields and puts the line number in its errors.
 */
#include "modules/common/multilingue/SourceFlexions.h"

#include <charconv>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/multilingue/DecoupeChamps.h"

namespace multilingue {

namespace {

class Lecteur {
public:
    explicit Lecteur(unsigned noLigne) : noLigne(noLigne) {}

    [[noreturn]] void Erreur(std::string const &quoi) const
    {
        throw std::runtime_error("ligne " + std::to_string(noLigne) + " : " + quoi);
    }

    // Tells two failures apart: text that is not a whole decimal number, and a number above the
    // field's maximum. For a 16-bit field, "70000" is too large, while "-1" is not a number, as no
    // sign is accepted. A value beyond 64 bits falls under the first message, since the parse
    // itself fails.
    uint64_t Nombre(std::string_view texte, uint64_t maximum) const
    {
        uint64_t valeur = 0;
        auto const [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
        if (ec != std::errc() || fin != texte.data() + texte.size() || texte.empty())
            Erreur("nombre attendu : « " + std::string(texte) + " »");
        if (valeur > maximum)
            Erreur("nombre trop grand : " + std::string(texte));
        return valeur;
    }

    nbk::ListeC<uint16_t> Marques(std::string_view texte) const
    {
        nbk::ListeC<uint16_t> marques;
        // An empty field means no marks. It must return before the split, because Nombre refuses
        // empty text.
        if (texte.empty())
            return marques;
        for (std::string_view m : Decoupe(texte, ','))
            marques.Ajoute(static_cast<uint16_t>(Nombre(m, UINT16_MAX)));
        return marques;
    }

    // Pairs keep their order and their duplicates: "7:1,9:3" gives form 7 with regions 1, then
    // form 9 with regions 3. A "7" alone has one part and is refused.
    std::vector<PaireNoFormeRegions> Paires(std::string_view texte) const
    {
        std::vector<PaireNoFormeRegions> paires;
        for (std::string_view p : Decoupe(texte, ',')) {
            std::vector<std::string_view> const parties = Decoupe(p, ':');
            if (parties.size() != 2)
                Erreur("paire attendue (forme:régions) : « " + std::string(p) + " »");
            PaireNoFormeRegions paire;
            // This bound only makes the cast to a signed number exact. The 3-byte limit is the
            // writer's: 16777216 passes here and is refused by AjoutePaires.
            paire.noForme = static_cast<int32_t>(Nombre(parties[0], INT32_MAX));
            paire.regions = static_cast<uint8_t>(Nombre(parties[1], UINT8_MAX));
            paires.push_back(paire);
        }
        return paires;
    }

private:
    unsigned noLigne;
};

nbk::ChaineN Texte(std::string_view t)
{
    return nbk::ChaineN(std::string(t), nbk::ChaineN::kCodageUTF8);
}

} // namespace

void LisSourceFlexions(std::istream &source, EcrivainFlexionsVariantes &ecrivain)
{
    // Held by pointer: GCC 12 mistakes an optional's vectors for uninitialised at -O3.
    std::unique_ptr<EcrivainFlexionsVariantes::Mot> mot;
    // Does nothing when no word is open, so it can run before the first "mot" line. What AjouteMot
    // refuses in a word therefore surfaces after that word's last line.
    auto termine = [&]() {
        if (mot)
            ecrivain.AjouteMot(*mot);
        mot.reset();
    };
    std::string ligne;
    unsigned noLigne = 0;
    while (LigneSuivante(source, ligne, noLigne)) {
        Lecteur const l(noLigne);
        std::vector<std::string_view> const c = Decoupe(ligne, '\t');
        // Takes a range because marks are an optional last field. It must come before the fields
        // are indexed.
        auto attend = [&](std::size_t minimum, std::size_t maximum) {
            if (c.size() < minimum || c.size() > maximum)
                l.Erreur("nombre de champs inattendu pour « " + std::string(c[0]) + " »");
        };
        if (c[0] == "mot") {
            attend(6, 6);
            // The previous word must be handed over before the pointer is replaced, or it would be
            // lost.
            termine();
            mot = std::make_unique<EcrivainFlexionsVariantes::Mot>();
            mot->noMot = static_cast<uint32_t>(l.Nombre(c[1], UINT32_MAX));
            mot->noForme = static_cast<uint32_t>(l.Nombre(c[2], UINT32_MAX));
            mot->noFlexion = static_cast<uint16_t>(l.Nombre(c[3], UINT16_MAX));
            mot->noMotRacine = static_cast<uint32_t>(l.Nombre(c[4], UINT32_MAX));
            mot->formeCanonique = Texte(c[5]);
        } else if (c[0] == "flexion") {
            attend(7, 8);
            if (!mot)
                l.Erreur("flexion hors d'un mot");
            // Filled completely, then moved to its owner. After "mot", "flexion", "variante",
            // "flexion", the first form belongs to the word and the second to the variant; once a
            // variant exists, no later form reaches the word itself.
            EcrivainFlexionsVariantes::Flexion f;
            f.noForme = static_cast<uint32_t>(l.Nombre(c[1], UINT32_MAX));
            f.noFlexion = static_cast<uint16_t>(l.Nombre(c[2], UINT16_MAX));
            // Bounded by 127, the largest value of the signed byte.
            f.rangVariante = static_cast<int8_t>(l.Nombre(c[3], INT8_MAX));
            f.regions = static_cast<uint8_t>(l.Nombre(c[4], UINT8_MAX));
            f.groupes = static_cast<uint8_t>(l.Nombre(c[5], UINT8_MAX));
            f.graphie = Texte(c[6]);
            if (c.size() == 8)
                f.marques = l.Marques(c[7]);
            (mot->variantes.empty() ? mot->flexions : mot->variantes.back().flexions).push_back(std::move(f));
        } else if (c[0] == "variante") {
            attend(5, 6);
            if (!mot)
                l.Erreur("variante hors d'un mot");
            EcrivainFlexionsVariantes::Variante v;
            v.noForme = static_cast<uint32_t>(l.Nombre(c[1], UINT32_MAX));
            v.noFlexion = static_cast<uint16_t>(l.Nombre(c[2], UINT16_MAX));
            v.noVarRacine = static_cast<uint8_t>(l.Nombre(c[3], UINT8_MAX));
            v.graphie = Texte(c[4]);
            if (c.size() == 6)
                v.marques = l.Marques(c[5]);
            mot->variantes.push_back(std::move(v));
        } else if (c[0] == "paires") {
            attend(4, 4);
            // C++ does not fix the order in which these arguments are evaluated, so a line with
            // two bad fields may report either one, under the same line number.
            ecrivain.AjoutePaires(NoMotIdFlex(static_cast<uint32_t>(l.Nombre(c[1], UINT32_MAX)),
                                              static_cast<uint16_t>(l.Nombre(c[2], UINT16_MAX))),
                                  l.Paires(c[3]));
        } else if (c[0] == "pairesvar") {
            attend(5, 5);
            ecrivain.AjoutePaires(NoMotNoVarIdFlex(static_cast<uint32_t>(l.Nombre(c[1], UINT32_MAX)),
                                                   static_cast<uint8_t>(l.Nombre(c[2], UINT8_MAX)),
                                                   static_cast<uint16_t>(l.Nombre(c[3], UINT16_MAX))),
                                  l.Paires(c[4]));
        } else {
            l.Erreur("enregistrement inconnu « " + std::string(c[0]) + " »");
        }
    }
    // No "mot" line follows the last word, so it is handed over here.
    termine();
}

} // namespace multilingue
