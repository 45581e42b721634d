#include "libparlance/text/TestsCaracteres.h"

#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/tests/text/TroisFormes.h"

using namespace trois_formes;

namespace {

nbk::ChaineN C(std::u16string_view v)
{
    return nbk::ChaineN(v);
}

TEST(TestsCaracteres, RangeTestsAndCounters)
{
    using namespace chaineling;
    struct Cas {
        char const *nom;
        std::u16string texte;
        uint64_t debut, longueur;
        bool chiffres, chiffresPoints, pointsEspaces, exclamation, ponctuations, unChiffre, uneLettre, accentuee;
        uint64_t blancs, lettres, lettresAccentuees, majuscules, tdu;
    } const kCas[] = {
        {"chiffres", u"2024", 0, kJusquALaFin, true, true, false, false, false, true, false, false, 0, 0, 0, 0, 0},
        {"plageVide", u"2024", 4, kJusquALaFin, false, false, false, false, false, false, false, false, 0, 0, 0, 0, 0},
        {"chiffresArabes", u"\u0661\u0662\u0663", 0, 3, false, false, false, false, false, false, false, false, 0, 0, 0,
         0, 0},
        {"version", u"v1.2.3", 1, 5, false, true, false, false, false, true, false, false, 0, 0, 0, 0, 0},
        {"points", u"a. . .", 1, kJusquALaFin, false, false, true, false, false, false, false, false, 2, 0, 0, 0, 0},
        {"exclamations", u"?!?", 0, kJusquALaFin, false, false, false, true, true, false, false, false, 0, 0, 0, 0, 0},
        {"mot", u"Élève-Rêve", 0, kJusquALaFin, false, false, false, false, false, false, true, true, 0, 9, 3, 2, 1},
        {"surrogatCoupe", u"a\xD83D", 1, 1, false, false, false, false, false, false, false, false, 0, 0, 0, 0, 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        nbk::ChaineN const s(c.texte);
        EXPECT_EQ(ContientJusteDesChiffres(s, c.debut, c.longueur), c.chiffres);
        EXPECT_EQ(ContientJusteDesChiffresEtDesPoints(s, c.debut, c.longueur), c.chiffresPoints);
        EXPECT_EQ(ContientJusteDesPointsEtEspaces(s, c.debut, c.longueur), c.pointsEspaces);
        EXPECT_EQ(ContientJusteDesPointsExclamationEtInterrogation(s, c.debut, c.longueur), c.exclamation);
        EXPECT_EQ(ContientJusteDesPonctuations(s, c.debut, c.longueur), c.ponctuations);
        EXPECT_EQ(ContientUnChiffre(s, c.debut, c.longueur), c.unChiffre);
        EXPECT_EQ(ContientUneLettre(s, c.debut, c.longueur), c.uneLettre);
        EXPECT_EQ(ContientUneLettreAccentuee(s, c.debut, c.longueur), c.accentuee);
        EXPECT_EQ(DonneNbBlancs(s, c.debut, c.longueur), c.blancs);
        EXPECT_EQ(DonneNbLettres(s, c.debut, c.longueur), c.lettres);
        EXPECT_EQ(DonneNbLettresAccentuees(s, c.debut, c.longueur), c.lettresAccentuees);
        EXPECT_EQ(DonneNbMajuscules(s, c.debut, c.longueur), c.majuscules);
        EXPECT_EQ(DonneNbTDU(s, c.debut, c.longueur), c.tdu);
    }
    EXPECT_THROW(ContientUnChiffre(C(u"abc"), 4, 0), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(ContientUnChiffre(C(u"abc"), 1, 3), nbk::exceptions::IndexHorsBorne);
    EXPECT_FALSE(ContientUnChiffre(C(u"abc"), 3, 0));
}

TEST(TestsCaracteres, WholeStringTests)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        bool accent, espaceTDUPoint, lettre, deuxLettres, consonne, ligature, unPoint, nonLatin;
    } const kCas[] = {
        {"deuxLettres", u"ab", false, false, true, true, true, false, false, true},
        {"lettresEtPoint", u"a.b", false, true, true, true, true, false, true, true},
        {"lettresEtDeuxPoints", u"a.b.", false, true, true, true, false, false, false, true},
        {"pointFinal", u"ab.", false, true, true, false, false, false, true, true},
        {"troisLettres", u"abc", false, false, true, false, true, false, false, true},
        {"accent", u"été", true, false, true, false, false, false, false, true},
        {"ligature", u"cœur", false, false, true, false, true, true, false, true},
        {"vide", u"", false, false, false, false, false, false, false, false},
        {"ponctuation", u"!?", false, false, false, true, false, false, false, false},
        {"pictogramme", u"\xD83D\xDE00", false, false, false, true, false, false, false, false},
        {"ideogramme", u"\u4E2D", false, false, false, false, false, false, false, true},
        {"cyrillique", u"\u0436", false, false, true, false, true, false, false, true},
        {"surrogatSeul", u"\xD83D", false, false, false, false, false, false, false, true},
        {"tiret", u"-", false, true, false, false, false, false, false, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        nbk::ChaineN const s(c.texte);
        EXPECT_EQ(ChaineContientAccent(s), c.accent);
        EXPECT_EQ(ChaineContientEspaceOuTDUOuPoint(s), c.espaceTDUPoint);
        EXPECT_EQ(ContientChLgLettre(s), c.lettre);
        EXPECT_EQ(ChaineDeDeuxLettresAvecOuSansPoints(s), c.deuxLettres);
        EXPECT_EQ(ChaineTermineParUneConsonne(s), c.consonne);
        EXPECT_EQ(EstLigaturay(s), c.ligature);
        EXPECT_EQ(chaineling::ContientUnSeulPoint(s), c.unPoint);
        EXPECT_EQ(chaineling::ContientUneLettreOuCaractereNonLatin(s), c.nonLatin);
    }
    EXPECT_TRUE(EstUneVoyelleSansAccent(u'Y'));
    EXPECT_FALSE(EstUneVoyelleSansAccentSaufY(u'y'));
    EXPECT_TRUE(EstUneVoyelleSansAccentSaufY(0x0152));
    EXPECT_FALSE(EstUneVoyelleSansAccent(u'é'));
    EXPECT_TRUE(UnCarDansChaineEstDansChaine(C(u"abc"), C(u"xyc")));
    EXPECT_FALSE(UnCarDansChaineEstDansChaine(C(u"abc"), C(u"")));
    EXPECT_TRUE(ChaineContientCarNonEditable(C(u"a\u200Bb"), 0, 100));
    EXPECT_FALSE(ChaineContientCarNonEditable(C(u"a\u200Bb"), 2, 100));
    EXPECT_TRUE(ChaineContientCarNonEditable(C(u"a\u0011"), 0, 2));
    EXPECT_FALSE(ChaineContientCarNonEditable(C(u"a\u001D"), 0, 2));
}

TEST(TestsCaracteres, UrlsAndAddresses)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        bool url, adresse;
    } const kCas[] = {
        {"schemaEtChemin", u"http://www.exemple.fr/page", true, false},
        {"reseau", u"//serveur/partage", true, false},
        {"mailto", u"mailto:jean.dupont@exemple.fr", true, false},
        {"motSeul", u"bonjour", false, false},
        {"barresDoublesAuMilieu", u"a//b", false, false},
        {"domaine", u"exemple.com", true, false},
        {"pointEtPeuDeLettres", u"ab.cd", false, false},
        {"adresse", u"jean.dupont@exemple.fr", false, true},
        {"arobaseInitiale", u"@exemple.fr", false, false},
        {"arobaseFinale", u"jean@", false, false},
        {"deuxArobases", u"jean@ex@fr", false, false},
        {"schemaAccentue", u"htép://exemple.fr", false, false},
        {"barresDoublesApresSchema", u"http://a//b", false, false},
        {"vide", u"", false, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ChaineEstUnURL(C(c.texte)), c.url);
        EXPECT_EQ(ChaineEstUneAdresseElectronique(C(c.texte)), c.adresse);
    }
}

TEST(TestsCaracteres, EndOfAnEntityInBothForms)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        unsigned position;
        bool fin;
    } const kCas[] = {
        {"amp", u"&amp", 4, true},
        {"arretAuPointVirgule", u"&amp;x;", 7, false},
        {"nomInconnu", u"&zzz", 4, false},
        {"tropLoin", u"&amp123456789", 13, false},
        {"sansEsperluette", u"amp", 3, false},
        {"positionHorsTexte", u"&amp", 9, false},
        {"debut", u"&amp", 0, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(EstFinEntiteHTML(C(c.texte), c.position), c.fin);
        EXPECT_EQ(EstFinEntiteHTML(UniChaine(c.texte), c.position), c.fin);
    }
}

TEST(TestsCaracteres, CountersAndSearches)
{
    int tdu = -1, espaces = -1, tremas = -1, cedilles = -1, tildes = -1, majuscules = -1;
    CompteTypesDeCaracteres(C(u"Noël-Ça Ñ"), tdu, espaces, tremas, cedilles, tildes, majuscules);
    EXPECT_EQ(tdu, 1);
    EXPECT_EQ(espaces, 1);
    EXPECT_EQ(tremas, 1);
    EXPECT_EQ(cedilles, 1);
    EXPECT_EQ(tildes, 1);
    EXPECT_EQ(majuscules, 1);
    EXPECT_EQ(chaineling::DonneNbOccurrencesDuCaractere(C(u"banana"), u'a'), 3u);
    EXPECT_EQ(chaineling::CompteNbAlphanumeriques(C(u"a1-b2 ")), 4u);
    Tampon t(u"abcabc");
    EXPECT_EQ(ChercheCarDansChaine(t.debut(), u'b', t.n()), t.debut() + 4);
    EXPECT_EQ(ChercheCarDansChaine(t.debut(), u'b', 1), nullptr);
    EXPECT_EQ(ChercheCarDansChaine(t.debut(), u'z', t.n()), nullptr);
}

TEST(TestsCaracteres, FilteredCopies)
{
    using namespace chaineling;
    auto texte = [](nbk::ChaineN const &s) { return std::u16string(s.Prete()); };
    EXPECT_EQ(texte(SupprimeBlancs(C(u" a b\u00A0c "))), u"abc");
    EXPECT_EQ(texte(SupprimeSeparateursDeMots(C(u"l'arbre, vert"))), u"larbrevert");
    EXPECT_EQ(texte(SupprimeLettreDouble(C(u"baaal"))), u"bal");
    EXPECT_EQ(texte(SupprimeLettreDouble(C(u""))), u"");
    EXPECT_EQ(texte(SupprimeParentheses(C(u" a (b)  c "))), u"a b c");
    EXPECT_EQ(texte(SupprimeParenthesesEtContenu(C(u"a (b) c (d"))), u"a c (d");
    EXPECT_EQ(texte(SupprimeParenthesesEtContenu(C(u"a (b (c) d) e"))), u"a d) e");
    EXPECT_EQ(texte(ChainePourBlancs(3, u'-')), u"---");
    EXPECT_EQ(texte(ChainePourBlancs(0, u'-')), u"");
    EXPECT_EQ(texte(ChainePourBlancs(-2, u'-')), u"");
    nbk::ChaineN s(u"a-b c!é");
    EnleveCarPasDansTri(s);
    EXPECT_EQ(texte(s), u"ab cé");
    nbk::ChaineN sortie;
    LigatureUnMotPapier(C(u"oeuvre"), sortie);
    EXPECT_EQ(texte(sortie), u"œuvre");
}

TEST(TestsCaracteres, FilterForTheNeuralCorrector)
{
    nbk::ChaineTemplateAvecAttributs<nbk::ChaineN> texte(nbk::ChaineN(u"e\u0301t\u00ADe \xD83D\xDE00!"));
    chaineling::FiltrePourCorrectionNeuronale(texte);
    EXPECT_EQ(std::u16string(texte.Chaine().Prete()), u"éte \u263A!");
    nbk::ChaineTemplateAvecAttributs<nbk::ChaineN> seul(nbk::ChaineN(u"a\xD83D"));
    chaineling::FiltrePourCorrectionNeuronale(seul);
    EXPECT_EQ(std::u16string(seul.Chaine().Prete()), u"a\xD83D");
}

} // namespace
