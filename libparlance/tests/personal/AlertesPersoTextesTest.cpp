// The texts the alert collection proposes: default explanations in the rule's
// language, the titles the user already used, and the rule a new one starts
// from. The engine's own catalogues give the translations.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/tests/personal/CollectionAlertesFixture.h"

namespace {

using namespace essai_alertes;

// Both overloads end in std::string, so a failed EXPECT_EQ prints readable text and the expected
// values can be plain literals. The UniChaine one converts through T() first.
std::string S(nbk::ChaineN const &c)
{
    return nbk::to_string(c);
}

std::string S(UniChaine const &u)
{
    return nbk::to_string(T(u));
}

// The base fixture is built first, so contexte already exists when this constructor fills its
// shared localisation.
struct AlertesPersoTextes : AlertesPersoTest {
    // The engine's own catalogues, as its start registers them.
    AlertesPersoTextes() { InitLocaleLibparlance(*contexte.localisationPartagee); }

    // A textual rule of that type, title and languages.
    std::shared_ptr<AlertePerso> Regle(char16_t const *id, char16_t const *titre, uint32_t langue = 2,
                                       eTypeAlertePerso type = kTypeAlertePersoVerification,
                                       char16_t const *correction = u"")
    {
        // The null word pointers make this a rule of plain texts. The trigger is the same each
        // time, so rules made here differ only by what the caller passes. With the defaults, the
        // result is a French check-only rule with an empty correction.
        auto a = AlertePerso::CreeAlertePerso();
        a->MetsIdUnique(id);
        a->MetsType(type);
        a->MetsDeclencheur(nullptr, u"declencheur", langue);
        a->MetsCorrection(nullptr, correction);
        a->MetsTitre(contexte, titre);
        a->MetsExplication(u"E");
        return a;
    }
};

TEST_F(AlertesPersoTextes, ExplicationsDeDefaut)
{
    // The language is a mask: 2 for French, 4 for English, 6 for both. The name only labels a
    // failure. In the last row the correction is empty, and the expected answer is no explanation
    // at all rather than a sentence with empty quotes.
    struct Cas {
        char const *nom;
        uint32_t langue;
        eTypeAlertePerso type;
        char16_t const *correction;
        std::string attendu;
    } const cas[] = {
        {"replacement, French", 2, kTypeAlertePersoRemplacementTexte, u"remédier à",
         "Privilégier «\u2009remédier à\u2009»."},
        {"replacement, English", 4, kTypeAlertePersoRemplacementTexte, u"use", "Favor “use”."},
        {"both languages: English", 6, kTypeAlertePersoRemplacementTexte, u"use", "Favor “use”."},
        {"check only, French", 2, kTypeAlertePersoVerification, u"", "Vérifiez l’emploi de ce mot."},
        {"check only, English", 4, kTypeAlertePersoVerification, u"", "Check the use of this word."},
        {"check only again (from the cache)", 2, kTypeAlertePersoVerification, u"", "Vérifiez l’emploi de ce mot."},
        {"replacement by a text without text", 2, kTypeAlertePersoRemplacementTexte, u"", ""},
    };
    // The same collection answers every row, so the repeated French check-only case comes after an
    // English one and must still get the French sentence.
    for (Cas const &c : cas) {
        auto const regle = Regle(u"r", u"t", c.langue, c.type, c.correction);
        EXPECT_EQ(S(alertes.DonneExplicationDeDefaut(*regle)), c.attendu) << c.nom;
    }

    // In a Canadian English context, the Canadian spelling.
    contexte.locale = DLocale(DLocale::kAnglaisCanada);
    // The same word gave "Favor" in the loop, so the answer has to follow the context's present
    // locale, not an earlier result.
    EXPECT_EQ(S(alertes.DonneExplicationDeDefaut(u"use", eLangue::Anglais, kTypeAlertePersoRemplacementTexte)),
              "Favour “use”.");
    // An empty correction gives an empty explanation for replacement by a word too.
    EXPECT_EQ(S(alertes.DonneExplicationDeDefaut(u"", eLangue::Anglais, kTypeAlertePersoRemplacementMot)), "");
}

TEST_F(AlertesPersoTextes, ExplicationDUnMotDeCorrection)
{
    // The cast gives the null pointer the word type, which selects the overload taking a word.
    EXPECT_EQ(S(alertes.DonneExplicationDeDefaut(static_cast<InterfaceRovavo_MotResultat const *>(nullptr))), "");
    EXPECT_EQ(S(alertes.DonneExplicationDeDefaut(rovavo->Mot(u"EN:use").get())), "Favor “use”.");

    // A rule corrected by a word: the word found again by its code.
    auto const parMot = ParMot(u"m", u"FR:pallier");
    // ParMot sets "pallier" as trigger and "remédier" as correction, so the sentence must name the
    // correction.
    EXPECT_EQ(S(alertes.DonneExplicationDeDefaut(*parMot)), "Privilégier «\u2009remédier\u2009».");
    // The collection took the lexicon as a unique_ptr, so the fixture's raw rovavo pointer must
    // not be used after this line.
    alertes.MetsRovavo(nullptr);
    EXPECT_EQ(S(alertes.DonneExplicationDeDefaut(*parMot)), "") << "without lexicon, no word";
}

TEST_F(AlertesPersoTextes, TitresFixes)
{
    // The index comes back as the position of the last of the four titles, "Other…", counted from
    // zero.
    int64_t index = 0;
    std::vector<std::string> anglais;
    for (UniChaine const &t : alertes.DonneTitresFixes(eLangue::Anglais, &index))
        anglais.push_back(S(t));
    EXPECT_EQ(anglais, (std::vector<std::string>{"To check", "Replace", "Rephrase", "Other…"}));
    EXPECT_EQ(index, 3);
    // The index still holds 3 here, so the -1 below shows that it is written even when the list is
    // empty.
    EXPECT_TRUE(alertes.DonneTitresFixes(static_cast<eLangue>(0), &index).empty());
    EXPECT_EQ(index, -1);
    EXPECT_EQ(alertes.DonneTitresFixes(4u).size(), 4u);
    EXPECT_TRUE(alertes.DonneTitresFixes(6u).empty()) << "both languages: no fixed title";
}

TEST_F(AlertesPersoTextes, TitresUtilisateur)
{
    auto const dico = Liste(kL1);
    // Eleven titles used once, one used three times, one twice (in an
    // inactive list too), a fixed title, an empty one, an English one.
    for (char16_t c = u'a'; c <= u'k'; ++c) {
        // The letters a to k make eleven titles, one more than the ten that are returned. Each
        // title also serves as the rule's identifier, which keeps the identifiers distinct.
        std::u16string const titre = std::u16string(u"titre ") + c;
        alertes.AjouteAlerteDansDico(Regle(titre.c_str(), titre.c_str()), dico);
    }
    for (char16_t const *id : {u"x1", u"x2", u"x3"})
        alertes.AjouteAlerteDansDico(Regle(id, u"zzz fréquent"), dico);
    alertes.AjouteAlerteDansDico(Regle(u"y1", u"yyy deux"), dico);
    alertes.AjouteAlerteDansDico(Regle(u"f1", u"Remplacer"), dico);
    alertes.AjouteAlerteDansDico(Regle(u"e1", u"English title", 4), dico);
    // The placeholder title is replaced by an empty one, which must not appear among the
    // proposals.
    auto vide = Regle(u"v1", u"x");
    vide->MetsTitre(contexte, u"");
    alertes.AjouteAlerteDansDico(vide, dico);

    constexpr char16_t kL2[] = u"22222222-2222-2222-2222-222222222222";
    auto const inactive = Liste(kL2);
    // This second use lifts "yyy deux" to two, above the titles used once. Without the inactive
    // list it would only tie with them, and its second place would no longer be explained by the
    // count.
    alertes.AjouteAlerteDansDico(Regle(u"y2", u"yyy deux"), inactive);
    inactive->MetsEstActif(alertes, false);

    std::vector<std::string> titres;
    for (UniChaine const &t : alertes.DonneTitresUtilisateur(eLangue::Francais))
        titres.push_back(S(t));
    // The most used come first: three uses, then two, then the single ones from a on. Two places
    // of the ten are taken, which leaves eight, so titles i, j and k drop out. The fixed, empty
    // and English titles are absent.
    EXPECT_EQ(titres, (std::vector<std::string>{"zzz fréquent", "yyy deux", "titre a", "titre b", "titre c", "titre d",
                                                "titre e", "titre f", "titre g", "titre h"}));

    std::vector<std::string> anglais;
    for (UniChaine const &t : alertes.DonneTitresUtilisateur(4u))
        anglais.push_back(S(t));
    EXPECT_EQ(anglais, (std::vector<std::string>{"English title"}));
    // With both languages asked for, the limit of ten still holds.
    EXPECT_EQ(alertes.DonneTitresUtilisateur(6u).size(), 10u);
}

TEST_F(AlertesPersoTextes, UnTitreFixeNEstJamaisProposeCommeTitreUtilisateur)
{
    auto const dico = Liste(kL1);
    alertes.AjouteAlerteDansDico(Regle(u"a", u"À vérifier"), dico);
    alertes.AjouteAlerteDansDico(Regle(u"b", u"Replace", 4), dico);
    // This is the English fixed title on a French rule. Titles are checked against the fixed ones
    // of the language asked for, so this one survives in French, while the same title on the
    // English rule is dropped.
    alertes.AjouteAlerteDansDico(Regle(u"c", u"Replace"), dico);
    std::vector<std::string> francais;
    for (UniChaine const &t : alertes.DonneTitresUtilisateur(2u))
        francais.push_back(S(t));
    EXPECT_EQ(francais, (std::vector<std::string>{"Replace"})) << "an English fixed title is a French user title";
    EXPECT_TRUE(alertes.DonneTitresUtilisateur(4u).empty());
}

TEST_F(AlertesPersoTextes, RegleParDefaut)
{
    // Two separate calls are needed to show that the identifier is made anew each time.
    AlertePerso const a = alertes.DonneAlerteDefaut();
    AlertePerso const b = alertes.DonneAlerteDefaut();
    EXPECT_EQ(a.DonneType(), kTypeAlertePersoRemplacementMot);
    EXPECT_FALSE(a.EstOK()) << "still to complete";
    EXPECT_NE(a.DonneIdUnique(), b.DonneIdUnique()) << "each a new rule";
}

} // namespace
