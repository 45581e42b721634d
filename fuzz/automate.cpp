// Compiled word lists: the automaton reader on any bytes, then the searches a
// word can drive (exact, with options and recovery counters, by prefix, by
// wildcard pattern, probabilistic), numbers back to words, and the per-word
// data that follows the automaton.
//
// Input: one byte L (taken modulo 16), then L UTF-16LE units of the searched
// word, then the automaton's bytes.

#include <map>
#include <vector>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/lexicon/DonneesIndexeesParNo.h"
#include "libcorekit/lexicon/ListeMotsTexte.h"
#include "libcorekit/lexicon/ProbabiliteTransformation.h"

namespace {

using nbk::AutomateAcycliqueMin;
using nbk::ChaineN;

// Keeps each character, or drops it, or doubles it, the last two as errors.
class Transformations : public nbk::ProbabiliteTransformation {
public:
    void DonneTransformations(char16_t const *mot, uint64_t position, uint64_t longueur,
                              ListeTR const *&liste) const override
    {
        liste = nullptr;
        if (position >= longueur)
            return;
        ListeTR &l = cache[{std::u16string(mot, longueur), position}];
        if (l.Taille() == 0) {
            l.Ajoute(TR(1, ChaineN(mot + position, 1), 0.0));
            l.Ajoute(TR(1, ChaineN(), -1.0));
            char16_t const double_[2] = {mot[position], mot[position]};
            l.Ajoute(TR(1, ChaineN(double_, 2), -2.0));
        }
        liste = &l;
    }

private:
    mutable std::map<std::pair<std::u16string, uint64_t>, ListeTR> cache;
};

std::string Octets(nbk::TamponMemoire const &t)
{
    return std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille());
}

std::string AvecMot(std::u16string const &mot, std::string const &automate)
{
    std::string s(1, static_cast<char>(mot.size()));
    for (char16_t c : mot) {
        s.push_back(static_cast<char>(c & 0xFF));
        s.push_back(static_cast<char>(c >> 8));
    }
    return s + automate;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    nbk::ListeMotsTexte texte;
    std::string const source = "chat\t1 2\nchats\t3\nchaton\nchien\t4 5 6\nété\t70000\nêtre\nœuvre\nl'été\n";
    texte.Lis(source.data(), source.size());
    Graines graines;
    for (uint64_t options : {uint64_t(0), uint64_t(AutomateAcycliqueMin::InclureNoeudsParents)}) {
        for (bool avecDonnees : {false, true}) {
            nbk::CompilateurAutomateAcycliqueMin c(texte.DonneMots(), options);
            nbk::SerialiseurListeNombres s(texte);
            nbk::TamponMemoire t(256);
            c.FormeCompactay(t, avecDonnees ? &s : nullptr);
            for (std::u16string mot : {u"chat", u"*t", u"ch?en", u"ete"})
                graines.push_back(AvecMot(mot, Octets(t)));
        }
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille < 1)
        return 0;
    std::size_t const l = donnees[0] % 16;
    if (taille < 1 + 2 * l)
        return 0;
    std::u16string mot;
    for (std::size_t i = 0; i < l; ++i)
        mot.push_back(char16_t(donnees[1 + 2 * i] | (donnees[2 + 2 * i] << 8)));
    std::string copie(reinterpret_cast<char const *>(donnees) + 1 + 2 * l, taille - 1 - 2 * l);
    nbk::TamponMemoire flux(copie.data(), copie.size(), false);
    try {
        AutomateAcycliqueMin a(&flux, 0);
        ChaineN const m{std::u16string_view(mot)};
        AutomateAcycliqueMin::ListeFormes formes;
        a.FormesPour(m, formes);
        a.PremiereFormePour(m);
        AutomateAcycliqueMin::OptionRecherche options;
        options.drapeaux = 0x0F | AutomateAcycliqueMin::kRecherchePluriel;
        options.MetsCompteur(AutomateAcycliqueMin::OptionRecherche::kDecalageSauter, 1);
        options.MetsCompteur(AutomateAcycliqueMin::OptionRecherche::kDecalagePeutAjouter, 2);
        a.FormesPour(m, formes, options);
        a.FormesCommencant(m, formes, {}, 50);
        a.FormesPourJoker(m, formes, 0, 50);
        a.FormesPourJoker(m, formes, 0x8F, 0);
        Transformations transformations;
        AutomateAcycliqueMin::ListeFormesProbabilistes probables;
        a.FormesProbabilistes(m, options, 10, 2, transformations, probables);
        a.FormesProbabilistesParCout(m, options, 10, 2, transformations, probables, 5000, true);
        for (auto const &f : probables) {
            AutomateAcycliqueMin::_Forme relue;
            if (!a.FormePourNo(f.no, relue) || !(relue.forme == f.forme))
                __builtin_trap(); // the best-first walk names the words it spells
        }
        for (auto const &f : formes) {
            AutomateAcycliqueMin::_Forme relue;
            if (!a.FormePourNo(f.no, relue))
                __builtin_trap(); // every number a search gives names a word
        }
        std::vector<uint32_t> nos = {a.NombreDeFormes(), a.NombreDeFormes() / 2, 1, 0};
        std::vector<AutomateAcycliqueMin::_Forme> parNo;
        a.FormePourNos(nos, parNo);

        // The per-word data after the automaton, as the compiler writes it.
        nbk::DonneesIndexeesParNo parMot(&flux, a.DonneTailleTotal());
        uint32_t const n = parMot.DonneNombreInfo();
        for (uint32_t no : {0u, 1u, n / 2, n ? n - 1 : 0u, n}) {
            uint32_t nb = 0;
            if (auto t = parMot.PositionnePourNo(int(no), nb)) {
                for (uint32_t k = 0; k < nb && k < 64; ++k) {
                    uint32_t v = 0;
                    nbk::DonneesIndexeesParNo::ProchainInfo(*t, v);
                }
            }
        }
    } catch (nbk::exceptions::TableNonValide const &) {
    } catch (nbk::exceptions::Exception const &) {
        // A version too recent, or per-word data of a kind the reader refuses.
    }
    return 0;
}
