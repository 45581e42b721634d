/*
 * Gives the two states their comparison and cloning and, for the search state, a text form in a
 * property tree. Each option table is flattened to key, value, key, value and joined with '|',
 * then split again and taken in pairs on reading. Copying a search state shares its query object,
 * while MetsCritere and DonneCritere clone it, so a query passed through them is not the one the
 * states share. The unknown-word state depends on its owner to supply the mask and type that
 * EstSansVedette tests.
 */
#include "Quorvel/dictionaries/EtatRecherche.h"

#include <charconv>
#include <string>
#include <vector>

#include <boost/property_tree/ptree.hpp>

#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "libcorekit/lexicon/Jetoniseur.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace {

using boost::property_tree::ptree;

UniChaine Lis(ptree const &arbre, char const *cle)
{
    return UniChaine(arbre.get<std::string>(cle, std::string()), UniChaine::kCodageUTF8);
}

std::vector<UniChaine> Parties(UniChaine const &texte)
{
    return UniChaineJetonise(texte, u'|', true, true);
}

UniChaine Joins(std::vector<UniChaine> const &parties)
{
    return UniChaineJoindre(UniChaine(u"|"), parties, true);
}

// The whole text as an unsigned 64-bit decimal; false for anything else
// (a sign, blanks, a value past 64 bits).
bool LisNonSigne64(UniChaine const &texte, uint64_t &valeur)
{
    std::string const s = to_string(texte);
    if (s.empty())
        return false;
    // from_chars skips no blanks, takes no sign for an unsigned type and reports overflow:
    // 18446744073709551615 passes, 18446744073709551616 does not. It stops at the first character
    // that is not a digit, so "42x" ends after two characters and only the test on fin refuses it.
    auto const [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), valeur);
    return erreur == std::errc() && fin == s.data() + s.size();
}

} // namespace

// ---- EtatRecherche ----

EtatRecherche::EtatRecherche()
{
    TypeDictionnaire = QorvDefs::kDicoRechercheAvancee;
}

EtatRecherche::~EtatRecherche() = default;

bool EtatRecherche::EstSansVedette() const { return true; }

bool EtatRecherche::EstEquivalent(EtatAbstrait const *autre) const
{
    // A null pointer also fails this cast, so EstMemeEntree is only reached with a real search
    // state.
    auto const *recherche = dynamic_cast<EtatRecherche const *>(autre);
    if (recherche == nullptr || !EstMemeEntree(autre))
        return false;
    // Both must have a query or both lack one; past this line, testing one side's pointer is
    // enough before both are dereferenced.
    if (static_cast<bool>(Requete) != static_cast<bool>(recherche->Requete))
        return false;
    if (Requete && !(*Requete == *recherche->Requete))
        return false;
    return OptionsAffichage == recherche->OptionsAffichage && OptionsRequete == recherche->OptionsRequete;
}

EtatAbstrait *EtatRecherche::Clone() const
{
    return new EtatRecherche(*this);
}

void EtatRecherche::Sauvegarde(ArbreEtat &arbre) const
{
    if (Requete) {
        arbre.put("EtatRecherche.Requete", to_string(Requete->SerialiseDansChaine()));
        std::vector<UniChaine> affichage;
        for (auto const &e : OptionsAffichage) {
            affichage.push_back(e.first);
            affichage.push_back(e.second);
        }
        arbre.put("EtatRecherche.OptionsAffichage", to_string(Joins(affichage)));
        // Request options hold 64-bit values (language masks, counts): written whole.
        std::vector<UniChaine> requete;
        for (auto const &e : OptionsRequete) {
            requete.push_back(e.first);
            requete.push_back(UniChaine(std::to_string(e.second), UniChaine::kCodageUTF8));
        }
        arbre.put("EtatRecherche.OptionsRequete", to_string(Joins(requete)));
    }
    EtatOuvrageHTML::Sauvegarde(arbre);
}

void EtatRecherche::Restaure(ContextePerso const &perso, ArbreEtat const &arbre)
{
    UniChaine const requete = Lis(arbre, "EtatRecherche.Requete");
    if (!requete.EstVide()) {
        std::shared_ptr<CritereRechercheAvancee> const lu = CritereRechercheAvancee::DeserialiseDeChaine(requete);
        // Text that is present but gives no query resets Requete to null; an absent or empty key
        // leaves it as it was.
        Requete = lu ? lu->Clone() : nullptr;
    }
    UniChaine const affichage = Lis(arbre, "EtatRecherche.OptionsAffichage");
    if (!affichage.EstVide()) {
        std::vector<UniChaine> const parties = Parties(affichage);
        // Pairs need an even count: "a|1|b" gives three parts and the whole table is left alone,
        // which also keeps parts[i + 1] inside the vector.
        if (parties.size() % 2 == 0)
            for (std::size_t i = 0; i < parties.size(); i += 2)
                OptionsAffichage[parties[i]] = parties[i + 1];
    }
    UniChaine const options = Lis(arbre, "EtatRecherche.OptionsRequete");
    if (!options.EstVide()) {
        std::vector<UniChaine> const parties = Parties(options);
        if (parties.size() % 2 == 0)
            for (std::size_t i = 0; i < parties.size(); i += 2) {
                uint64_t valeur = 0;
                if (LisNonSigne64(parties[i + 1], valeur))
                    OptionsRequete[parties[i]] = valeur;
            }
    }
    EtatOuvrageHTML::Restaure(perso, arbre);
}

std::shared_ptr<CritereRechercheAvancee> EtatRecherche::DonneCritere() const
{
    return Requete ? Requete->Clone() : nullptr;
}

void EtatRecherche::MetsCritere(std::shared_ptr<CritereRechercheAvancee> const &critere)
{
    Requete = critere ? critere->Clone() : nullptr;
}

// ---- EtatMotInconnu ----

EtatMotInconnu::EtatMotInconnu()
{
    TypeDictionnaire = QorvDefs::kDicoMotInconnu;
    OptionRecherche.ChangementLangue = true;
}

EtatMotInconnu::~EtatMotInconnu() = default;

bool EtatMotInconnu::EstSansVedette() const
{
    // Only bit 0x4 of the mask counts: 0x6 answers true by itself, 0x3 leaves the answer to the
    // two other tests. Before MetsMasqueEtTypeMot is called both members are 0, so
    // TousLesResultats alone decides.
    return (masqueMot & 0x4) != 0 || typeMotConnu == 2 || OptionRecherche.TousLesResultats;
}

bool EtatMotInconnu::EstEquivalent(EtatAbstrait const *autre) const
{
    return autre != nullptr && EstMemeEntree(autre) && OptionRecherche.Langue == autre->OptionRecherche.Langue;
}

EtatAbstrait *EtatMotInconnu::Clone() const
{
    return new EtatMotInconnu(*this);
}

void EtatMotInconnu::MetsMasqueEtTypeMot(uint32_t masque, int32_t typeMot)
{
    masqueMot = masque;
    typeMotConnu = typeMot;
}
