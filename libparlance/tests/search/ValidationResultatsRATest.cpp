// Keeping and validating result words: the test of each dynamic filter, the
// validity bits, the checks that drop words and what AjouteMot gathers.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "libparlance/search/RangFrequenceRA.h"
#include "libparlance/tests/search/OutilsResultatsRA.h"

namespace {

using namespace essais_ra;

// One row of the filter table: the rule sets fields on a fresh word, the filter then takes valeur
// as its current value, and passe says whether the word must survive. TestDuFiltre builds its own
// moteur for each row, so rows share no state and can be added or moved freely. Rows on the same
// filter vary either the word or the value, so that a pass and a failure differ in one thing.
struct CasFiltre {
    unsigned int filtre;
    std::function<void(Mot &)> regle;
    char16_t const *valeur;
    bool passe;
};

// Each pair gets the same label, so the identifier alone can make a filter match. Paires({u"fam"})
// passes for the value fam because its first string matches; a filter that read the label would
// compare etiquette and fail the row.
MotRechercheAvancee::ListePaires Paires(std::initializer_list<char16_t const *> idents)
{
    MotRechercheAvancee::ListePaires l;
    for (auto const *i : idents)
        l.Ajoute({C(i), C(u"etiquette")});
    return l;
}

// Filter values are texts, even for numeric fields: twelve letters match 12 but not 012, so the
// comparison is not numeric. Filter 8 compares the frequency class rather than the frequency: 70
// falls in class 6 and passes the value 6, while 69 falls in class 5 and fails it. A field left
// unset fails a list or text filter but counts as faux for 9991 and 9997.
std::vector<CasFiltre> CasFiltres()
{
    return {
        {2, [](Mot &m) { m.categGrammaticale = {4, C(u"verbe")}; }, u"4", true},
        {2, [](Mot &m) { m.categGrammaticale = {4, C(u"verbe")}; }, u"1", false},
        {4, [](Mot &m) { m.domaines = Paires({u"Musique", u"Sport"}); }, u"Sport", true},
        {4, [](Mot &m) { m.domaines = Paires({u"Musique"}); }, u"musique", false}, // exact: no case folding
        {6, [](Mot &m) { m.nombreDeLettres = 12; }, u"12", true},
        {6, [](Mot &m) { m.nombreDeLettres = 12; }, u"012", false},
        {7, [](Mot &m) { m.nbSyllabes = 3; }, u"3", true},
        {7, [](Mot &m) { m.nbSyllabes = 3; }, u"2", false},
        {8, [](Mot &m) { m.freq = 70; }, u"6", true},
        {8, [](Mot &m) { m.freq = 69; }, u"6", false},
        {8, [](Mot &m) { m.freq = 5; }, u"1", true},
        {11, [](Mot &m) { m.niveauxDeLangue = Paires({u"fam"}); }, u"fam", true},
        {11, [](Mot &m) {}, u"fam", false},
        {12, [](Mot &m) { m.nombre = {C(u"pluriel"), C(u"pl.")}; }, u"pluriel", true},
        {12, [](Mot &m) { m.nombre = {C(u"pluriel"), C(u"pl.")}; }, u"pl.", false},
        {13, [](Mot &m) { m.genre = {C(u"feminin"), C(u"f.")}; }, u"feminin", true},
        {13, [](Mot &m) {}, u"feminin", false},
        {14, [](Mot &m) { m.rectifications = Paires({u"rectifiee"}); }, u"rectifiee", true},
        {14, [](Mot &m) { m.rectifications = Paires({u"nonRectifiee"}); }, u"rectifiee", false},
        {19, [](Mot &m) { m.languesOrigines = Paires({u"latin", u"grec"}); }, u"grec", true},
        {19, [](Mot &m) { m.languesOrigines = Paires({u"latin"}); }, u"grec", false},
        {20, [](Mot &m) { m.infoMotComposay = {C(u"avecTrait"), C(u"")}; }, u"avecTrait", true},
        {20, [](Mot &m) {}, u"avecTrait", false},
        {9983, [](Mot &m) { m.typeTraduction = Paires({u"stricte"}); }, u"stricte", true},
        {9983, [](Mot &m) { m.typeTraduction = Paires({u"connexe"}); }, u"stricte", false},
        {9984, [](Mot &m) { m.contextesPositifNegatif = Paires({u"positif"}); }, u"positif", true},
        {9984, [](Mot &m) {}, u"positif", false},
        {9985, [](Mot &m) { m.paysOrigine = Paires({u"FR"}); }, u"FR", true},
        {9985, [](Mot &m) { m.paysOrigine = Paires({u"CA"}); }, u"FR", false},
        {9986, [](Mot &m) { m.langueEncyclopedique = Paires({u"fr"}); }, u"fr", true},
        {9986, [](Mot &m) {}, u"fr", false},
        {9987, [](Mot &m) { m.monnaie = Paires({u"EUR"}); }, u"EUR", true},
        {9987, [](Mot &m) { m.monnaie = Paires({u"USD"}); }, u"EUR", false},
        {9988, [](Mot &m) { m.superficie = {C(u"x"), C(u"3"), 1}; }, u"3", true},
        {9988, [](Mot &m) { m.superficie = {C(u"3"), C(u"x"), 1}; }, u"3", false}, // the second string counts
        {9989, [](Mot &m) { m.population = {C(u"x"), C(u"2"), 1}; }, u"2", true},
        {9989, [](Mot &m) { m.population = {C(u"2"), C(u"x"), 1}; }, u"2", false},
        {9990, [](Mot &m) { m.infoMotContient = {C(u"debut"), C(u"")}; }, u"debut", true},
        {9990, [](Mot &m) { m.infoMotContient = {C(u"fin"), C(u"")}; }, u"debut", false},
        {9991, [](Mot &m) { m.estNP = true; }, u"faux", false},
        {9991, [](Mot &m) { m.estNP = true; }, u"vrai", true},
        {9991, [](Mot &m) {}, u"faux", true},
        {9992, [](Mot &m) { m.infoAnagramme = {C(u"2"), C(u"")}; }, u"2", true},
        {9992, [](Mot &m) { m.infoAnagramme = {C(u"1"), C(u"")}; }, u"2", false},
        {9994, [](Mot &m) { m.nosMotsSurligner.Ajoute(17); m.nosMotsSurligner.Ajoute(42); }, u"42", true},
        {9994, [](Mot &m) { m.nosMotsSurligner.Ajoute(17); }, u"42", false},
        {9995, [](Mot &m) { m.rimesAvec.Ajoute(C(u"o")); }, u"o", true},
        {9995, [](Mot &m) {}, u"o", true}, // passes while rhymes are not required
        {9997, [](Mot &m) { m.contientNonAlpha = true; }, u"faux", false},
        {9997, [](Mot &m) { m.contientNonAlpha = true; }, u"vrai", true},
        {9997, [](Mot &m) {}, u"faux", true},
        {9998, [](Mot &m) { m.estFormeFlechie = true; }, u"vrai", false},
        {9998, [](Mot &m) { m.estFormeFlechie = true; }, u"faux", true},
        {9998, [](Mot &m) {}, u"vrai", true},
    };
}

class FiltresResultatsRA : public ::testing::TestWithParam<CasFiltre> {};

// A rejected word leaves motsValides but stays in tousLesMots, and its own mask records the
// outcome under the bit of the filter tested.
TEST_P(FiltresResultatsRA, TestDuFiltre)
{
    auto const &cas = GetParam();
    Contexte c;
    // Filter 2 is present in every row but has a value only when it is the one tested, so the
    // passing rows also show that a filter without a value rejects nothing. Bits follow ascending
    // numbers, so in the row for filter 4 that filter holds bit 1 and the mask tested below is 2,
    // not 1.
    auto moteur = FaisMoteur(c, {2, cas.filtre});
    moteur->Filtre(cas.filtre).valeurCourante = C(cas.valeur);
    auto mot = FaisMot(u"mot", 1, cas.regle);
    moteur->motsResultats.Ajoute(mot);
    // Words were appended directly to motsResultats, so nothing is validated until this call fills
    // motsValides and the masks.
    moteur->MettreAJourMotsValides();
    EXPECT_EQ(moteur->motsValides.Taille(), cas.passe ? 1u : 0u);
    EXPECT_EQ(moteur->tousLesMots.Taille(), 1u);
    // The bit number is looked up instead of assumed, since it depends on which filters the moteur
    // holds. The lookup is dereferenced unchecked: the filter must have been registered, as
    // FaisMoteur did above.
    uint32_t const bit = 1u << *moteur->bitsValiditay.bits.DonneValeur(cas.filtre);
    EXPECT_EQ((mot->validitay.masque & bit) != 0, cas.passe);
}

INSTANTIATE_TEST_SUITE_P(Table, FiltresResultatsRA, ::testing::ValuesIn(CasFiltres()),
                         [](auto const &info) {
                             // The index keeps the names unique, which GoogleTest requires,
                             // because a filter has several rows: the first two become 2_0 and
                             // 2_1.
                             return std::to_string(info.param.filtre) + "_" + std::to_string(info.index);
                         });

// Filter 9996 looks for its value only in the richness list stored under the variant chosen in
// filter 9995, not in the lists of other variants.
TEST(ValidationResultatsRA, RimesSelonLaVarianteChoisie)
{
    Contexte c;
    auto moteur = FaisMoteur(c, {9995, 9996});
    moteur->Filtre(9995).valeurCourante = C(u"o");
    moteur->Filtre(9996).valeurCourante = C(u"to");
    auto riche = FaisMot(u"gateau", 1, [](Mot &m) {
        m.rimesAvec.Ajoute(C(u"o"));
        MotRechercheAvancee::ListeChaines l;
        l.Ajoute(C(u"to"));
        m.richesses.Insere(C(u"o"), l);
    });
    // This word also rhymes in o and so passes 9995; its richness to is stored under e, which is
    // what makes 9996 refuse it.
    auto autreVariante = FaisMot(u"bateau", 2, [](Mot &m) {
        m.rimesAvec.Ajoute(C(u"o"));
        MotRechercheAvancee::ListeChaines l;
        l.Ajoute(C(u"to"));
        m.richesses.Insere(C(u"e"), l);
    });
    moteur->motsResultats.Ajoute(riche);
    moteur->motsResultats.Ajoute(autreVariante);
    moteur->MettreAJourMotsValides();
    ASSERT_EQ(moteur->motsValides.Taille(), 1u);
    EXPECT_EQ(moteur->motsValides[0].first, riche);

    // With rhymes required, a word without the variant no longer passes filter 9995.
    moteur->Filtre(9996).valeurCourante.Vide();
    // The same filter 9995 changes meaning with this check: a word with no rhyme passes it while
    // rhymes are optional and fails it once they are required.
    moteur->verifMotsASupprimer.Insere(kVerifRimesRequises);
    auto sansVariante = FaisMot(u"chat", 3);
    // Appending here bypasses AjouteMot, whose removal check would refuse a word without rhymes
    // before any filter saw it.
    moteur->motsResultats.Ajoute(sansVariante);
    moteur->MettreAJourMotsValides();
    // The two words rhyming in o remain. The second one was refused by the first refresh and is
    // back, so each refresh judges the words anew.
    EXPECT_EQ(moteur->motsValides.Taille(), 2u);
}

// Validation does not stop at the first failing filter. Bits go 2, 3, 7, 9994 to 0, 1, 2, 3;
// filter 2 passes, 3 tests nothing, 7 fails and 9994 has no value, so bits 0 and 3 are set: a mask
// of 9 with nbBits at 2.
TEST(ValidationResultatsRA, UnEchecGardeLesBitsDesAutresFiltres)
{
    Contexte c;
    auto moteur = FaisMoteur(c, {2, 7, 3, 9994});
    moteur->Filtre(2).valeurCourante = C(u"1");
    moteur->Filtre(7).valeurCourante = C(u"2");
    moteur->Filtre(3).valeurCourante = C(u"quoi que ce soit"); // tests nothing
    auto mot = FaisMot(u"mot", 1, [](Mot &m) {
        m.categGrammaticale = {1, C(u"nom")};
        // One syllable against the value 2 makes filter 7 the only failure, enough to keep the
        // word out of motsValides.
        m.nbSyllabes = 1;
    });
    moteur->motsResultats.Ajoute(mot);
    moteur->MettreAJourMotsValides();
    EXPECT_TRUE(moteur->motsValides.EstVide());
    auto bit = [&](unsigned int n) { return 1u << *moteur->bitsValiditay.bits.DonneValeur(n); };
    EXPECT_TRUE(mot->validitay.masque & bit(2));
    EXPECT_FALSE(mot->validitay.masque & bit(7));
    EXPECT_FALSE(mot->validitay.masque & bit(3)); // nothing tested: the bit stays clear
    EXPECT_TRUE(mot->validitay.masque & bit(9994));
    EXPECT_EQ(mot->validitay.nbBits, 2);
}

// The order in which filters are given has no effect on their first bits, but a filter registered
// later does not shift those already assigned.
TEST(ValidationResultatsRA, BitsParNumeroCroissant)
{
    Contexte c;
    auto moteur = FaisMoteur(c, {9994, 2, 7});
    EXPECT_EQ(moteur->bitsValiditay.nb, 3);
    EXPECT_EQ(*moteur->bitsValiditay.bits.DonneValeur(2), 0);
    EXPECT_EQ(*moteur->bitsValiditay.bits.DonneValeur(7), 1);
    EXPECT_EQ(*moteur->bitsValiditay.bits.DonneValeur(9994), 2);
    // Registering a number twice is harmless to the count: filter 7 already has a bit, so no new
    // one is used.
    moteur->EnregistreBitValiditay(7);
    EXPECT_EQ(moteur->bitsValiditay.nb, 3);
    moteur->EnregistreBitValiditay(9989);
    // 9989 is smaller than 9994 yet takes bit 3, the next free one. Inserting it in numeric order
    // would change the meaning of masks already stored in words.
    EXPECT_EQ(*moteur->bitsValiditay.bits.DonneValeur(9989), 3);
    // A number without a bit is ignored when a word is marked.
    auto mot = FaisMot(u"a", 1);
    moteur->MarqueValide(*mot, 4242, true);
    EXPECT_EQ(mot->validitay.masque, 0u);
}

// The checks are cumulative, so each word below is built to satisfy the earlier ones and be caught
// by the newest alone.
TEST(ValidationResultatsRA, ControlesQuiEcartentUnMot)
{
    Contexte c;
    auto moteur = FaisMoteur(c);
    auto sansLettres = FaisMot(u"", 1);
    // Having no letters is no reason for removal until the matching check is inserted.
    EXPECT_FALSE(moteur->EstMotASupprimer(sansLettres));
    moteur->verifMotsASupprimer.Insere(kVerifSansLettres);
    EXPECT_TRUE(moteur->EstMotASupprimer(sansLettres));
    // AjouteMot applies the same test as EstMotASupprimer: it returns false and leaves
    // motsResultats untouched.
    EXPECT_FALSE(moteur->AjouteMot(nullptr, sansLettres));
    EXPECT_TRUE(moteur->motsResultats.EstVide());

    moteur->verifMotsASupprimer.Insere(kVerifRimesRequises);
    auto sansRime = FaisMot(u"a", 1);
    // A variant with an empty list of richnesses counts as no rhyme, so the presence of a key is
    // not enough.
    auto rimeVide = FaisMot(u"a", 1, [](Mot &m) { m.richesses.Insere(C(u"o"), MotRechercheAvancee::ListeChaines()); });
    auto avecRime = FaisMot(u"a", 1, [](Mot &m) {
        MotRechercheAvancee::ListeChaines l;
        l.Ajoute(C(u"o"));
        m.richesses.Insere(C(u"o"), l);
    });
    EXPECT_TRUE(moteur->EstMotASupprimer(sansRime));
    EXPECT_TRUE(moteur->EstMotASupprimer(rimeVide));
    EXPECT_FALSE(moteur->EstMotASupprimer(avecRime));

    moteur->verifMotsASupprimer.Insere(kVerifVerbesRefusays);
    // This word has a letter and a rhyme, so only the verb flag can condemn it. The flag is
    // cleared again before aSupprimer is tried, to keep the two causes apart.
    avecRime->estVerbe = true;
    EXPECT_TRUE(moteur->EstMotASupprimer(avecRime));
    avecRime->estVerbe = false;
    avecRime->aSupprimer = true;
    EXPECT_TRUE(moteur->EstMotASupprimer(avecRime));

    // No word at all, with checks or without: dropped, never read.
    EXPECT_TRUE(moteur->EstMotASupprimer(nullptr));
    moteur->verifMotsASupprimer = {};
    EXPECT_TRUE(moteur->EstMotASupprimer(nullptr));
    // Without any check, the word's own flag alone decides.
    EXPECT_TRUE(moteur->EstMotASupprimer(avecRime));
    avecRime->aSupprimer = false;
    // The word without letters is accepted again because the check that caught it went away with
    // the emptied set.
    EXPECT_FALSE(moteur->EstMotASupprimer(sansLettres));
}

// AjouteMot keeps running extremes and flags about the words it accepts; refused words must leave
// them alone, otherwise the page would describe words it does not hold.
TEST(ValidationResultatsRA, AjouteMotRassembleLesFaits)
{
    Contexte c;
    auto moteur = FaisMoteur(c, {9991});
    // The bounds start inverted, with the minimum of letters at the largest 32-bit value, so that
    // the first accepted word replaces them. Relevances 80 and 20 then give a maximum of 80 and a
    // minimum of 20.
    moteur->pertinenceMax = 1;
    moteur->pertinenceMin = 100;
    moteur->nbLettresMin = 4294967295u;
    moteur->motRecherchay = C(u"lit");
    EXPECT_TRUE(moteur->AjouteMot(nullptr, FaisMot(u"porte-avion", 1, [](Mot &m) {
        m.contientNonAlpha = true;
        m.pertinence = 80;
        m.estNP = true;
    })));
    EXPECT_TRUE(moteur->aMotsAvecNonAlpha);
    EXPECT_FALSE(moteur->aMotsSansNonAlpha);
    EXPECT_TRUE(moteur->aNomsPropresMasquables);
    // The searched word is lit, so accepting porte-avion must not set the flag; it turns true when
    // lit itself is added.
    EXPECT_FALSE(moteur->motRecherchayTrouvay);
    // A word marked for removal is dropped, and its kind is not counted.
    EXPECT_FALSE(moteur->AjouteMot(nullptr, FaisMot(u"x", 2, [](Mot &m) { m.aSupprimer = true; m.estFormeFlechie = true; })));
    EXPECT_FALSE(moteur->aFormesFlechies);
    EXPECT_TRUE(moteur->AjouteMot(nullptr, FaisMot(u"lit", 3, [](Mot &m) { m.pertinence = 20; })));
    EXPECT_TRUE(moteur->motRecherchayTrouvay);
    EXPECT_TRUE(moteur->aMotsSansNonAlpha);
    EXPECT_TRUE(moteur->aFormesCanoniques);
    EXPECT_EQ(moteur->pertinenceMax, 80);
    EXPECT_EQ(moteur->pertinenceMin, 20);
    // porte-avion counts 11 with its hyphen.
    EXPECT_EQ(moteur->nbLettresMax, 11u);
    // The minimum is 3, from lit. The refused word x would have brought it down to 1.
    EXPECT_EQ(moteur->nbLettresMin, 3u);
    EXPECT_EQ(moteur->motsResultats.Taille(), 2u);
}

// Filters are relaxed one after another, and only while no line shows. Most lose their value; the
// rhyme variant, when rhymes are required, moves to a value that has words instead.
TEST(ValidationResultatsRA, RelachementDesValeursSansMot)
{
    Contexte c;
    auto moteur = FaisMoteur(c, {2, 4, 9995});
    moteur->verifMotsASupprimer.Insere(kVerifRimesRequises);
    moteur->commun->phonetiquesRimes.Insere(C(u"o"), 1);
    moteur->commun->phonetiquesRimes.Insere(C(u"u"), 1);
    // Each word gets its variant both in rimesAvec, which filter 9995 reads, and as a richness,
    // which the required-rhymes check reads. The inner lambda copies the pointer, and string
    // literals live as long as the program, so it remains valid after this call returns.
    auto variante = [](char16_t const *v) {
        return [v](Mot &m) {
            m.rimesAvec.Ajoute(C(v));
            m.richesses.Insere(C(v), {C(v)});
        };
    };
    moteur->motsResultats.Ajoute(FaisMot(u"a", 1, variante(u"o")));
    moteur->motsResultats.Ajoute(FaisMot(u"b", 2, variante(u"u")));
    // The category has words, the domain and the variant have none.
    moteur->Filtre(2).valeurCourante = C(u"0");
    moteur->Filtre(4).valeurCourante = C(u"Sport");
    moteur->Filtre(9995).valeurCourante = C(u"zz");
    // Relaxing relies on these three steps in this order: the valid words, their grouping into
    // lines, then the counts by which a value is judged to have no word.
    moteur->MettreAJourMotsValides();
    moteur->RegrouperMotsValides();
    moteur->RemplisDecompteDesFiltres();
    ASSERT_TRUE(moteur->motsValides.EstVide());
    moteur->RelacheFiltresSansMot();
    // No line passes the domain and the variant: the category's value counts none
    // either, and it comes first.
    EXPECT_TRUE(moteur->Filtre(2).valeurCourante.EstVide());
    EXPECT_TRUE(moteur->Filtre(4).valeurCourante.EstVide());
    // The variant takes the last of its counted values.
    EXPECT_EQ(moteur->Filtre(9995).valeurCourante, C(u"u"));
    // Only b is left, since the variant is now u and a rhymes in o.
    EXPECT_EQ(moteur->motsValides.Taille(), 1u);

    // Once a line shows, the later filters keep their values.
    auto arret = FaisMoteur(c, {4, 9995});
    // The domain is released first and that alone brings the word back, so the loop ends before it
    // reaches 9995, although o counted no word while Sport was in force.
    arret->verifMotsASupprimer.Insere(kVerifRimesRequises);
    arret->commun->phonetiquesRimes.Insere(C(u"o"), 1);
    arret->motsResultats.Ajoute(FaisMot(u"a", 1, variante(u"o")));
    arret->Filtre(4).valeurCourante = C(u"Sport");
    arret->Filtre(9995).valeurCourante = C(u"o");
    arret->MettreAJourMotsValides();
    arret->RegrouperMotsValides();
    arret->RemplisDecompteDesFiltres();
    arret->RelacheFiltresSansMot();
    EXPECT_TRUE(arret->Filtre(4).valeurCourante.EstVide());
    EXPECT_EQ(arret->Filtre(9995).valeurCourante, C(u"o"));
    EXPECT_EQ(arret->motsValides.Taille(), 1u);
}

// Two values that some line has each, but no line has together: the counts show
// the first filter's value counts nothing beside the other, so only it goes.
TEST(ValidationResultatsRA, RelachementSelonLesDecomptes)
{
    // A value's count applies the other filters but not its own filter's current choice. With the
    // domain at Sport, category 0 counts the word a, and category 1 counts none because b has no
    // domain.
    Contexte c;
    auto moteur = FaisMoteur(c, {2, 4});
    moteur->motsResultats.Ajoute(FaisMot(u"a", 1, [](Mot &m) {
        m.categGrammaticale = {0, C(u"nom")};
        m.domaines.Ajoute({C(u"Sport"), C(u"sport")});
    }));
    moteur->motsResultats.Ajoute(FaisMot(u"b", 2, [](Mot &m) { m.categGrammaticale = {1, C(u"verbe")}; }));
    moteur->Filtre(2).valeurCourante = C(u"1");
    moteur->Filtre(4).valeurCourante = C(u"Sport");
    moteur->MettreAJourMotsValides();
    moteur->RegrouperMotsValides();
    moteur->RemplisDecompteDesFiltres();
    ASSERT_TRUE(moteur->motsValides.EstVide());
    EXPECT_EQ(moteur->DecomptePourValeur(2, C(u"0")), 1);
    EXPECT_EQ(moteur->DecomptePourValeur(2, C(u"1")), 0);
    // Category 1 counts nothing and is cleared. The word a then shows under Sport, so the domain
    // filter is never reached.
    moteur->RelacheFiltresSansMot();
    EXPECT_TRUE(moteur->Filtre(2).valeurCourante.EstVide());
    EXPECT_EQ(moteur->Filtre(4).valeurCourante, C(u"Sport"));
    ASSERT_EQ(moteur->motsValides.Taille(), 1u);
    EXPECT_EQ(moteur->motsValides[0].first->Forme(), C(u"a"));
    // The counts follow the last refresh.
    EXPECT_EQ(moteur->DecomptePourValeur(2, C(u"0")), 1);
}

// The rows stand on both sides of each boundary: 5 and 6, 20 and 21, 29 and 30, 45 and 46, 69 and
// 70. Negative and zero frequencies share class 1, and there is no class above 6. Filter 8
// compares against these numbers, so moving a boundary also changes which words it keeps.
TEST(ValidationResultatsRA, ClassesDeFrequence)
{
    struct {
        int32_t freq;
        unsigned int classe;
    } const cas[] = {{-5, 1}, {0, 1}, {5, 1}, {6, 2}, {20, 2}, {21, 3}, {29, 3}, {30, 4}, {45, 4}, {46, 5}, {69, 5},
                     {70, 6}, {1000, 6}};
    for (auto const &c : cas)
        EXPECT_EQ(RangFrequenceRAPourFreq(c.freq), c.classe) << c.freq;
}

} // namespace
