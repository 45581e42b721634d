// The rules' texts are translated for the interface in the other language:
// every title, fixed explanation and piece of the spaces explanations of
// each language has its entry in the module's catalogues of the other
// interface language, and a translated model keeps the placeholders of its
// source, so that the words it quotes still appear.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "modules/common/regles/ReglesLangue.h"

namespace {

constexpr char kContexte[] = "Explication de règle";

std::string U8(std::u16string_view texte)
{
    return nbk::to_string(nbk::ChaineN(texte));
}

// The text of a quoted po string, its escapes read.
std::string SansEchappements(std::string_view guillemets)
{
    std::string r;
    for (std::size_t i = 1; i + 1 < guillemets.size(); ++i) {
        char c = guillemets[i];
        if (c == '\\' && i + 2 < guillemets.size()) {
            c = guillemets[++i];
            c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
        r += c;
    }
    return r;
}

// The translations of the rules' texts in a catalogue, by source text.
std::map<std::string, std::string> Traductions(std::string const &fichier)
{
    std::ifstream flux(std::string(QUORVEL_SOURCE_DIR) + "/" + fichier);
    EXPECT_TRUE(flux.good()) << fichier;
    std::map<std::string, std::string> r;
    std::string ligne, contexte, id, *courant = nullptr;
    std::string str;
    auto const termine = [&] {
        if (contexte == kContexte && !id.empty())
            r[id] = str;
        contexte.clear();
        id.clear();
        str.clear();
        courant = nullptr;
    };
    while (std::getline(flux, ligne)) {
        if (ligne.rfind("msgctxt ", 0) == 0) {
            termine();
            contexte = SansEchappements(ligne.substr(8));
            courant = &contexte;
        } else if (ligne.rfind("msgid ", 0) == 0) {
            if (courant != &contexte)
                termine();
            id = SansEchappements(ligne.substr(6));
            courant = &id;
        } else if (ligne.rfind("msgstr ", 0) == 0) {
            str = SansEchappements(ligne.substr(7));
            courant = &str;
        } else if (!ligne.empty() && ligne.front() == '"' && courant != nullptr) {
            *courant += SansEchappements(ligne);
        }
    }
    termine();
    return r;
}

// Every fixed text the rules of a language show.
std::vector<std::string> TextesDesRegles(eLangue langue)
{
    std::vector<std::string> r;
    regles::ReglesLangue const *regles = regles::DonneReglesLangue(langue);
    if (regles == nullptr)
        return r;
    for (regles::ReglesLangue::TitreDetection const &t : regles->titres)
        r.push_back(U8(t.titre));
    for (std::u16string_view const t :
         {regles->explicationMotInconnu, regles->explicationRepetition, regles->explicationMajuscule,
          regles->explicationPronom, regles->explicationNomPropre})
        r.push_back(U8(t));
    regles::RedactionConventions const &c = regles->conventions;
    for (std::u16string_view const t :
         {c.apostrophe, c.guillemetsFr, c.guillemetsEn, c.points, c.etc, c.ligature, c.capitale, c.tiret})
        r.push_back(U8(t));
    regles::RedactionEspaces const &e = regles->espaces;
    for (std::u16string_view const t :
         {e.pointVirgule, e.exclamation, e.interrogation, e.deuxPoints, e.virgule, e.point, e.guillemetOuvrant,
          e.guillemetFermant, e.autreSigne, e.manquant, e.manquantFine, e.manquantInsecable, e.type, e.finType,
          e.enTrop, e.multiples, e.avant, e.apres})
        r.push_back(U8(t));
    std::erase_if(r, [](std::string const &t) { return t.empty() || t == "."; });
    return r;
}

// The placeholders {1} to {9} of a text.
std::multiset<std::string> Marques(std::string const &texte)
{
    std::multiset<std::string> r;
    for (std::size_t i = 0; i + 2 < texte.size(); ++i)
        if (texte[i] == '{' && texte[i + 1] >= '1' && texte[i + 1] <= '9' && texte[i + 2] == '}')
            r.insert(texte.substr(i, 3));
    return r;
}

struct Catalogue {
    eLangue langue;  // the module's
    char const *fichier;
};

constexpr Catalogue kAutresLangues[] = {
    {eLangue::Francais, "modules/fr/po/LibparlanceFrEn.po"},
    {eLangue::Francais, "modules/fr/po/LibparlanceFrEn_CA.po"},
    {eLangue::Anglais, "modules/en/po/LibparlanceEnFr.po"},
};

TEST(TraductionsRegles, EveryFixedTextOfTheRulesIsTranslated)
{
    for (Catalogue const &c : kAutresLangues) {
        SCOPED_TRACE(c.fichier);
        std::map<std::string, std::string> const traductions = Traductions(c.fichier);
        std::vector<std::string> const textes = TextesDesRegles(c.langue);
        ASSERT_FALSE(textes.empty());
        // A text the other language writes alike ("Apostrophe", "Ligature")
        // needs no entry.
        std::set<std::string> const pareils = {"Apostrophe", "Ligature", "Homophone"};
        for (std::string const &t : textes) {
            if (pareils.contains(t))
                continue;
            auto const trouvee = traductions.find(t);
            ASSERT_NE(trouvee, traductions.end()) << "\"" << t << "\"";
            EXPECT_FALSE(trouvee->second.empty()) << t;
            EXPECT_NE(trouvee->second, t);
        }
    }
}

TEST(TraductionsRegles, ATranslatedModelKeepsItsPlaceholders)
{
    for (Catalogue const &c : kAutresLangues) {
        SCOPED_TRACE(c.fichier);
        std::size_t modeles = 0;
        for (auto const &[source, traduction] : Traductions(c.fichier)) {
            EXPECT_EQ(Marques(source), Marques(traduction)) << source << "\n" << traduction;
            modeles += Marques(source).empty() ? 0 : 1;
            // The spaces explanations are put together of pieces: a piece
            // keeps the blanks that join it to the next.
            EXPECT_EQ(source.front() == ' ', traduction.front() == ' ') << source;
            EXPECT_EQ(source.back() == ' ', traduction.back() == ' ') << source;
        }
        EXPECT_GT(modeles, 0u);
    }
}

} // namespace
