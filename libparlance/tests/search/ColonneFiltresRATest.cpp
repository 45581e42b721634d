// The filters column of the advanced-search page, byte for byte: which filters
// and values are listed and in what order, the entry for every value, the
// phonetic values in two notations, the homograph labels, the option boxes,
// the links, and the escaping of every attribute value.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/search/EchappementRA.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/tests/search/OutilsResultatsRA.h"

namespace {

using namespace essais_ra;
using ::testing::Return;
using Valeurs = std::vector<std::tuple<char16_t const *, char16_t const *, int32_t>>;

// A result set of no word whose filters the test writes by hand.
struct Page {
    // The filters that InitResultatsVides leaves are thrown away, so the column under test holds
    // only what a test writes through Filtre. Language 1 is the default here; a test that needs
    // another one overwrites P().langue before it asks for the column.
    Page()
    {
        resultats.InitResultatsVides(&c.ctrl, std::make_shared<CritereGroupeRechercheAvancee>(), &options,
                                     &affichage);
        P().commun->filtres = {};
        P().langue = static_cast<eLangue>(1);
    }
    ResultatsRechercheAvanceePriveeGenerique &P() { return *resultats.Privee(); }

    // Filter n with its label, rank, counted lines and values (label, identifier,
    // count); with cles, each value's key is its count.
    FiltrePourUnCritere &Filtre(unsigned int n, char16_t const *etiquette, int32_t rang, int32_t lignes,
                                Valeurs const &valeurs, bool cles = false)
    {
        // The label is the common key of the three tables: counts, identifiers and sort keys are
        // each looked up by it. The filter is returned by reference so that a test can go on to
        // set the current value, the gender or its own sort keys.
        auto &f = P().Filtre(n);
        f.etiquette = C(etiquette);
        f.rang = rang;
        f.nbGroupes = lignes;
        for (auto const &[e, id, nb] : valeurs) {
            f.decomptes.Insere(C(e), nb);
            f.identsValeurs.Insere(C(e), C(id));
            // The count serves as the key, so a test can get an order by count without writing
            // keys. Without cles the key table stays empty and the expected order is that of the
            // labels.
            if (cles)
                f.clesTri.Insere(C(e), static_cast<uint32_t>(nb));
        }
        return f;
    }
    std::u16string Colonne() const { return std::u16string(resultats.DonneXMLFiltreDynamique().Texte()); }

    // The order of these members matters: resultats is built from c.contexte and receives the
    // addresses of options and affichage, so it is declared last, built after them and destroyed
    // before them.
    Contexte c;
    nbk::TableTriee<UniChaine, uint64_t> options;
    nbk::TableTriee<UniChaine, UniChaine> affichage;
    ResultatsRechercheAvancee resultats{c.contexte};
};

// Only the opening tag is made here, since the values go between it and the closing tag; each
// expected text therefore adds its own </filtre>. The two texts for more and less are the same for
// every filter.
std::u16string Ouvre(unsigned int n, char16_t const *etiquette)
{
    return u"<filtre type=\"" + std::u16string(UniChaine::DepuisNombre(n, 10, 0, false, false).Texte()) +
           u"\" etiquette=\"" + etiquette + u"\" texte_plus=\"plus...\" texte_moins=\"moins...\">";
}

// The "every value" entry keeps the identifier "tous" even when its label is "toutes". Its number
// is the count of lines of the filter, not the sum of the values, which can be greater when a line
// has several values.
std::u16string Tous(char16_t const *etiquette, char16_t const *valeur, bool choisi)
{
    return std::u16string(u"<filtre_critere ident=\"tous\" etiquette=\"") + etiquette + u"\" valeur=\"" + valeur +
           u"\" selection_courante=\"" + (choisi ? u"vrai" : u"faux") + u"\" />";
}

// The identifier comes first here and the label second, the reverse of the tables given to
// Page::Filtre: {u"familier", u"Fam", 1} there is expected as Valeur(u"Fam", u"familier", u"1").
std::u16string Valeur(char16_t const *ident, char16_t const *etiquette, char16_t const *valeur, bool choisie = false)
{
    return std::u16string(u"<filtre_critere ident=\"") + ident + u"\" etiquette=\"" + etiquette + u"\" valeur=\"" +
           valeur + u"\" selection_courante=\"" + (choisie ? u"vrai" : u"faux") + u"\" />";
}

// A page with nothing to list still gives the outer element and its line end, so an empty column
// is Colonne(u"") and not an empty string. Only a result set that was never initialised gives no
// text at all.
std::u16string Colonne(std::u16string const &interieur)
{
    return u"<filtres>" + interieur + u"</filtres>\n";
}

TEST(ColonneFiltresRA, ValeursListeesEtLeurOrdre)
{
    Page page;
    // Language levels counted 3, 1 and 2 over 3 lines: the one every line has is
    // not offered; the others by increasing count.
    page.Filtre(11, u"niveaux", 0, 3, {{u"courant", u"Cour", 3}, {u"familier", u"Fam", 1}, {u"vieux", u"Vx", 2}},
                true);
    // Letters by decreasing number, whatever their counts.
    auto &lettres = page.Filtre(6, u"lettres", 1, 4, {{u"4 lettres", u"4", 3}, {u"7 lettres", u"7", 1}});
    // The keys are written by hand to pull against the counts: by decreasing count "4 lettres" (3)
    // would precede "7 lettres" (1), while by decreasing key 7 comes before 4. The expected text
    // has 7 first, so it is the key that decides.
    lettres.clesTri.Insere(C(u"4 lettres"), 4);
    lettres.clesTri.Insere(C(u"7 lettres"), 7);
    // Categories without keys: label order; a value excluded is never written.
    auto &categ = page.Filtre(2, u"catégories", 2, 5, {{u"verbe", u"4", 2}, {u"nom", u"1", 3}, {u"", u"", 1}});
    categ.valeursExclues.Insere(C(u""));
    // Feminine label: "toutes"; a value picked is selected, "every value" not.
    auto &genre = page.Filtre(13, u"genres", 3, 2, {{u"féminin", u"Feminin", 1}, {u"masculin", u"Masculin", 1}});
    // The gender changes only the label of the "every value" entry. The current value is compared
    // with identifiers, so it is written "Feminin" as in the identifier column and not "féminin"
    // as in the label.
    genre.estFeminin = true;
    genre.valeurCourante = C(u"Feminin");
    // The filters come out by rank 0, 1, 2, 3, which gives the numbers 11, 6, 2, 13. In the first
    // one "courant" has 3 of 3 lines and disappears, then "familier" (1) precedes "vieux" (2).
    EXPECT_EQ(page.Colonne(),
              Colonne(Ouvre(11, u"niveaux") + Tous(u"tous", u"3", true) + Valeur(u"Fam", u"familier", u"1") +
                      Valeur(u"Vx", u"vieux", u"2") + u"</filtre>" + Ouvre(6, u"lettres") + Tous(u"tous", u"4", true) +
                      Valeur(u"7", u"7 lettres", u"1") + Valeur(u"4", u"4 lettres", u"3") + u"</filtre>" +
                      Ouvre(2, u"catégories") + Tous(u"tous", u"5", true) + Valeur(u"1", u"nom", u"3") +
                      Valeur(u"4", u"verbe", u"2") + u"</filtre>" + Ouvre(13, u"genres") +
                      Tous(u"toutes", u"2", false) + Valeur(u"Feminin", u"féminin", u"1", true) +
                      Valeur(u"Masculin", u"masculin", u"1") + u"</filtre>"));
}

TEST(ColonneFiltresRA, FiltresNonListes)
{
    // Each row gives one filter and says whether it appears. A filter needs something to choose
    // between: two values left after those that every line has are removed, or one value that is
    // already picked. In the first row both values count 3 of 3 lines, so none is left.
    struct {
        char const *nom;
        // Number 4 stands in the rows where the counts decide. The last three rows have counts of
        // 1 and 3 over 4 lines, which would be enough for an ordinary filter, so there it is the
        // filter number alone that keeps them out of the column.
        unsigned int n;
        int32_t lignes;
        Valeurs valeurs;
        char16_t const *choisie;
        bool liste;
    } const cas[] = {
        {"toutes les lignes ont la valeur", 4, 3, {{u"sport", u"Sport", 3}, {u"art", u"Art", 3}}, u"", false},
        {"une valeur, rien de choisi", 4, 5, {{u"sport", u"Sport", 2}}, u"", false},
        {"une valeur choisie", 4, 5, {{u"sport", u"Sport", 2}}, u"Sport", true},
        {"une seule ligne", 4, 1, {{u"sport", u"Sport", 1}, {u"art", u"Art", 0}}, u"", false},
        {"aucune valeur", 4, 4, {}, u"", false},
        {"le mot", 1, 4, {{u"a", u"a", 1}, {u"b", u"b", 3}}, u"", false},
        {"case des espaces", kCritereRANonAlpha, 4, {{u"vrai", u"vrai", 1}, {u"faux", u"faux", 3}}, u"", false},
        {"case des formes", kCritereRAFormesCanoniques, 4, {{u"vrai", u"vrai", 1}, {u"faux", u"faux", 3}}, u"",
         false},
    };
    for (auto const &k : cas) {
        // A new page for each row, so that no filter or current value of one row can affect the
        // next.
        Page page;
        page.Filtre(k.n, u"f", 0, k.lignes, k.valeurs).valeurCourante = C(k.choisie);
        // Only the presence of the filter is compared here: the column differs from the empty one
        // exactly when something was listed. The whole text goes into the message, because a bare
        // true or false would not tell which filter came out.
        EXPECT_EQ(page.Colonne() != Colonne(u""), k.liste) << k.nom << ": " << nbk::to_string(T(UniChaine(page.Colonne())));
    }
    // A domain value picked, alone: listed with "every value" to drop it.
    Page choisie;
    choisie.Filtre(4, u"domaines", 0, 5, {{u"sport", u"Sport", 2}}).valeurCourante = C(u"Sport");
    EXPECT_EQ(choisie.Colonne(), Colonne(Ouvre(4, u"domaines") + Tous(u"tous", u"5", false) +
                                         Valeur(u"Sport", u"sport", u"2", true) + u"</filtre>"));
    // The proper-noun filter is a link, never a filter of the column.
    Page np;
    // The flag horsColonne takes a filter out of the column while leaving it in the result set,
    // where DonneXMLMasquerAnagrammesNP can still read its current value.
    np.Filtre(kCritereRANomsPropres, u"", 0, 4, {{u"vrai", u"vrai", 4}, {u"faux", u"faux", 1}}).horsColonne = true;
    EXPECT_EQ(np.Colonne(), Colonne(u""));
    // No result set.
    Contexte c;
    // This object never went through InitResultatsVides. The method must cope with that state and
    // return an empty text, without even the <filtres> element that an initialised page without
    // filters gives.
    EXPECT_EQ(std::u16string(ResultatsRechercheAvancee(c.contexte).DonneXMLFiltreDynamique().Texte()), u"");
}

TEST(ColonneFiltresRA, RangsEtHomographes)
{
    Page page;
    // The ranks are -1, 1 and 0, so the expected order is origins (0), homographs (1), then this
    // filter. It has no sort keys, and its values follow their labels: 2, then 3.
    page.Filtre(kCritereRAContient, u"mot", -1, 3, {{u"2", u"2", 1}, {u"3", u"3", 2}});
    page.Filtre(kCritereRAHomographes, u"homographes", 1, 3, {{u"17", u"17", 2}, {u"9", u"9", 1}}, true);
    // The keys are the counts, 2 and 1, and "latin" comes before "grec": this filter goes by
    // decreasing key, whereas filter 11 in the test above goes by increasing key. The direction
    // depends on the filter.
    page.Filtre(19, u"origines", 0, 3, {{u"latin", u"latin", 2}, {u"grec", u"grec", 1}}, true);
    // The table is indexed by the number that the homograph filter uses as its value. Only the
    // displayed label is replaced: the entry keeps ident="17" and shows "avocat, nom", so the link
    // still sends the number.
    page.P().valeursFiltresDefaut.Insere(17, C(u"avocat, nom"));
    page.P().valeursFiltresDefaut.Insere(9, C(u"avocat, verbe"));
    // By rank, -1 last; homographs shown as form and category, by decreasing key.
    EXPECT_EQ(page.Colonne(),
              Colonne(Ouvre(19, u"origines") + Tous(u"tous", u"3", true) + Valeur(u"latin", u"latin", u"2") +
                      Valeur(u"grec", u"grec", u"1") + u"</filtre>" + Ouvre(kCritereRAHomographes, u"homographes") +
                      Tous(u"tous", u"3", true) + Valeur(u"17", u"avocat, nom", u"2") +
                      Valeur(u"9", u"avocat, verbe", u"1") + u"</filtre>" + Ouvre(kCritereRAContient, u"mot") +
                      Tous(u"tous", u"3", true) + Valeur(u"2", u"2", u"1") + Valeur(u"3", u"3", u"2") +
                      u"</filtre>"));
}

// Numbers are written in the locale: grouped digits.
TEST(ColonneFiltresRA, NombresSelonLaLocale)
{
    Page page;
    // The locale is changed after the page is built and before the column is asked for, so the
    // numbers have to be formatted when the text is written. 12345 becomes "12,345" both in the
    // "every value" entry and in the values.
    page.c.contexte.locale = DLocale(DLocale::kAnglaisEtatsUnis);
    page.Filtre(4, u"domaines", 0, 12345, {{u"sport", u"Sport", 1234}, {u"art", u"Art", 11111}});
    EXPECT_EQ(page.Colonne(), Colonne(Ouvre(4, u"domaines") + Tous(u"tous", u"12,345", true) +
                                      Valeur(u"Art", u"art", u"11,111") + Valeur(u"Sport", u"sport", u"1,234") +
                                      u"</filtre>"));
}

// Every attribute value goes through one escaper: quotes, angle brackets and
// bare ampersands from any source cannot break the element; references the
// data carries are kept; characters XML refuses are dropped.
TEST(ColonneFiltresRA, ValeursEchappees)
{
    // Some rows mark a limit. "&eacute;" is a known name and stays whole, while "&bogus;" is not
    // and has its ampersand escaped. The tab stays although U+0001, U+0007 and U+001F go. A full
    // surrogate pair passes, but a half alone is dropped.
    struct {
        char16_t const *brut;
        char16_t const *echappe;
    } const cas[] = {
        {u"plain", u"plain"},
        {u"a\"b", u"a&#34;b"},
        {u"<b>x</b>", u"&lt;b&gt;x&lt;/b&gt;"},
        {u"R&D", u"R&amp;D"},
        {u"&amp; &eacute; &#233; &#x2019;", u"&amp; &eacute; &#233; &#x2019;"},
        {u"&bogus;", u"&amp;bogus;"},
        {u"a\u0001b\u0007c\u001Fd\tz", u"abcd\tz"},
        {u"x\uFFFEy\uFFFF", u"xy"},
        {u"\U0001F600", u"\U0001F600"},
        {u"lone\xD800", u"lone"},
        {u"\"/><injection a=\"", u"&#34;/&gt;&lt;injection a=&#34;"},
    };
    for (auto const &k : cas)
        EXPECT_EQ(std::u16string(EchappeAttributRA(UniChaine(k.brut)).Texte()), k.echappe)
            << nbk::to_string(C(k.brut));

    Page page;
    // The same escaping seen through the column, with special characters in the three places that
    // carry data: the filter's label, a value's label and a value's identifier.
    page.Filtre(4, u"do\"m<a>ines", 0, 3, {{u"s\"p<o>rt & co", u"S\"p", 1}, {u"art", u"Art", 2}});
    EXPECT_EQ(page.Colonne(), Colonne(Ouvre(4, u"do&#34;m&lt;a&gt;ines") + Tous(u"tous", u"3", true) +
                                      Valeur(u"Art", u"art", u"2") +
                                      Valeur(u"S&#34;p", u"s&#34;p&lt;o&gt;rt &amp; co", u"1") + u"</filtre>"));
}

// The rhyme variants and rhymes in two notations, from the module's converter.
class ColonneFiltresRAModules : public ::testing::Test {
protected:
    // The modules are registered outside the Page objects, so each test puts them in place first
    // and removes them afterwards; otherwise the registration would still be there for the tests
    // that follow.
    void SetUp() override { fixture::EnregistreModulesFixture(); }
    void TearDown() override { fixture::RetireModulesFixture(); }
};

// A phonetic entry has no etiquette attribute. Its text is in two child elements, the house
// notation first (phon_maison 1) and the phonetic alphabet second (0). Rhyme variants show no
// count, so they pass an empty valeur, but the attribute is still written.
std::u16string Phon(char16_t const *ident, char16_t const *valeur, char16_t const *maison, char16_t const *api,
                    bool choisie = false)
{
    return std::u16string(u"<filtre_critere ident=\"") + ident + u"\" valeur=\"" + valeur +
           u"\" selection_courante=\"" + (choisie ? u"vrai" : u"faux") + u"\"><phon phon_maison=\"1\">" + maison +
           u"</phon><phon phon_maison=\"0\">" + api + u"</phon></filtre_critere>";
}

TEST_F(ColonneFiltresRAModules, RimesEnDeuxNotations)
{
    Page page;
    // Variants: no "every value", no count, listed even when every line has
    // one; a variant no line has is not written.
    page.Filtre(kCritereRAVariantesRimes, u"variantes", 0, 2,
                {{u"or", u"or", 2}, {u"Sor", u"Sor", 1}, {u"ar", u"ar", 0}})
        .valeurCourante = C(u"or");
    // Rhymes of one count read as one: 5, 5, 2 in key order writes 5 and 2.
    auto &rimes = page.Filtre(kCritereRARimes, u"rimes", 1, 6, {{u"r", u"r", 5}, {u"or", u"or", 5}, {u"Sr", u"Sr", 2}});
    // By decreasing key the rhymes are r (9), or (8) and Sr (1), with the counts 5, 5 and 2. The
    // second 5 repeats a count already written, so "or" is left out and "r", which has the higher
    // key, stands for both.
    rimes.clesTri.Insere(C(u"r"), 9);
    rimes.clesTri.Insere(C(u"or"), 8);
    rimes.clesTri.Insere(C(u"Sr"), 1);
    // The variants have no keys and follow their labels, where the capital S of "Sor" sorts before
    // the small o of "or". The variant "or" is kept although it has 2 of 2 lines, which would
    // remove a value from an ordinary filter.
    EXPECT_EQ(page.Colonne(),
              Colonne(Ouvre(kCritereRAVariantesRimes, u"variantes") + Phon(u"Sor", u"", u"Sor", u"\u0283o\u0281") +
                      Phon(u"or", u"", u"or", u"o\u0281", true) + u"</filtre>" + Ouvre(kCritereRARimes, u"rimes") +
                      Tous(u"tous", u"6", true) + Phon(u"r", u"5", u"r", u"\u0281") +
                      Phon(u"Sr", u"2", u"Sr", u"\u0283\u0281") + u"</filtre>"));

    // English: the house notation is the converted one.
    Page en;
    en.P().langue = static_cast<eLangue>(2);
    // The direction of the conversion is the opposite of the French case: here the values are
    // already in the phonetic alphabet and go unchanged into the second child, while the first
    // child gets the converted text, "ee" and "shee".
    en.Filtre(kCritereRAVariantesRimes, u"v", 0, 2, {{u"\u0283i\u02D0", u"\u0283i\u02D0", 1}, {u"i\u02D0", u"i\u02D0", 1}});
    EXPECT_EQ(en.Colonne(), Colonne(Ouvre(kCritereRAVariantesRimes, u"v") +
                                    Phon(u"i\u02D0", u"", u"ee", u"i\u02D0") +
                                    Phon(u"\u0283i\u02D0", u"", u"shee", u"\u0283i\u02D0") + u"</filtre>"));

    // No language: the filter opens and closes with no value.
    Page sans;
    sans.P().langue = static_cast<eLangue>(0);
    sans.Filtre(kCritereRAVariantesRimes, u"v", 0, 2, {{u"a", u"a", 1}, {u"b", u"b", 1}});
    EXPECT_EQ(sans.Colonne(), Colonne(Ouvre(kCritereRAVariantesRimes, u"v") + u"</filtre>"));
}

// An unticked box has no selectionnee attribute at all, unlike the filter values, which write
// selection_courante="faux".
std::u16string Case(char16_t const *valeur, char16_t const *etiquette, bool cochee)
{
    return std::u16string(u"<forme valeur=\"") + valeur + u"\" etiquette=\"" + etiquette + u"\"" +
           (cochee ? u" selectionnee=\"vrai\"" : u"") + u" />";
}

TEST(ColonneFiltresRA, CasesDesOptions)
{
    struct {
        char const *nom;
        int32_t typeRecherche;
        int langue;
        bool filtreMot;
        // The box for inflected forms disappears when just one of the two kinds was found, since
        // ticking it would change nothing. With both flags false, as in "recherche simple", it is
        // still expected.
        bool canoniques, flechies;
        // The box for spaces needs both flags: the last row has words with spaces and none
        // without, and shows no box.
        bool sansNonAlpha, avecNonAlpha;
        char16_t const *valeur9997;
        // The inside of the <formes> element. An empty text means that the whole element is
        // absent, which the loop below takes into account when it builds the expected column.
        std::u16string attendu;
    } const cas[] = {
        // A French pattern search: exact accents unticked (accents ignored),
        // inflected forms ticked (searched).
        {"motif français", 1, 1, true, true, true, false, false, u"", Case(u"MalgrayAccent", u"accents exacts", false) +
                                                                        Case(u"SlmtFormeCanonique", u"flexions", true)},
        {"motif anglais", 1, 2, true, true, true, false, false, u"", Case(u"SlmtFormeCanonique", u"flexions", true)},
        {"sans critère de mot", 2, 1, false, true, true, false, false, u"",
         Case(u"SlmtFormeCanonique", u"flexions", true)},
        {"formes d’une seule sorte", 0, 1, true, true, false, false, false, u"", u""},
        {"recherche simple", 0, 1, true, false, false, false, false, u"",
         Case(u"SlmtFormeCanonique", u"flexions", true)},
        {"autre type, espaces", 3, 1, true, true, true, true, true, u"vrai",
         Case(u"AccepteNonAlpha", u"avec espaces", true)},
        {"espaces refusés", 3, 1, true, true, true, true, true, u"faux",
         Case(u"AccepteNonAlpha", u"avec espaces", false)},
        {"une seule sorte de mots", 3, 1, true, true, true, false, true, u"vrai", u""},
    };
    for (auto const &k : cas) {
        Page page;
        auto &p = page.P();
        // The first two options are stored in the opposite sense to their boxes: MalgrayAccent at
        // 1 leaves "accents exacts" unticked, and SlmtFormeCanonique at 0 ticks "flexions". The
        // third is set as well, but no row expects a box for it.
        page.options.Insere(rdico::MalgrayAccent, 1);
        page.options.Insere(rdico::SlmtFormeCanonique, 0);
        page.options.Insere(rdico::NbDeCaracteresAAjouterOptionnel, 1);
        p.typeRecherche = k.typeRecherche;
        p.langue = static_cast<eLangue>(k.langue);
        // The mere existence of filter 1 tells the page that the query has a word criterion. It
        // has no lines and no values, so it adds nothing to the column itself.
        if (k.filtreMot)
            page.Filtre(1, u"mot", 0, 0, {});
        // The box for spaces takes its tick from the current value of this filter and not from the
        // options table: "vrai" ticks it, "faux" does not.
        page.Filtre(kCritereRANonAlpha, u"AccepteNonAlpha", 1, 0, {}).valeurCourante = C(k.valeur9997);
        p.aFormesCanoniques = k.canoniques;
        p.aFormesFlechies = k.flechies;
        p.aMotsSansNonAlpha = k.sansNonAlpha;
        p.aMotsAvecNonAlpha = k.avecNonAlpha;
        std::u16string const attendu = k.attendu.empty() ? u"" : u"<formes>" + k.attendu + u"</formes>\n";
        EXPECT_EQ(page.Colonne(), Colonne(attendu)) << k.nom;
    }

    // A run the user stopped before any line: no box.
    Page arretee;
    arretee.options.Insere(rdico::SlmtFormeCanonique, 0);
    arretee.P().interrompuParUtilisateur = true;
    EXPECT_EQ(arretee.Colonne(), Colonne(u""));
    // The interruption alone does not hide the boxes; it does so only while there are no lines.
    // One valid line is enough to bring the box back, with the interruption flag still set.
    arretee.P().motsValides.Ajoute(ResultatsRechercheAvanceePriveeGenerique::Ligne(FaisMot(u"a", 1), {}));
    EXPECT_EQ(arretee.Colonne(), Colonne(u"<formes>" + Case(u"SlmtFormeCanonique", u"flexions", true) +
                                         u"</formes>\n"));
}

TEST(ColonneFiltresRA, DecisionsDesCases)
{
    Page page;
    auto &p = page.P();
    // A key with no rule of its own is shown by default. The accents box has two conditions, added
    // one at a time below: a word filter must exist, and the language must be 1.
    EXPECT_TRUE(p.CaseDoitEtreAffichay(UniChaine(u"AutreChose")));
    EXPECT_FALSE(p.CaseDoitEtreAffichay(rdico::MalgrayAccent));
    page.Filtre(1, u"mot", 0, 0, {});
    EXPECT_TRUE(p.CaseDoitEtreAffichay(rdico::MalgrayAccent));
    p.langue = static_cast<eLangue>(2);
    EXPECT_FALSE(p.CaseDoitEtreAffichay(rdico::MalgrayAccent));
    // The argument is the stored value of the option. Two options are worded in the negative, so
    // their boxes show the opposite; AccepteNonAlpha is worded like its box and is passed through
    // as it is.
    for (bool b : {false, true}) {
        EXPECT_EQ(p.CocheLaCasePourPrefsOptionsRecherche(rdico::SlmtFormeCanonique, b), !b);
        EXPECT_EQ(p.CocheLaCasePourPrefsOptionsRecherche(rdico::MalgrayAccent, b), !b);
        EXPECT_EQ(p.CocheLaCasePourPrefsOptionsRecherche(rdico::AccepteNonAlpha, b), b);
    }
    struct {
        UniChaine const &cle;
        char const *msgid;
    } const etiquettes[] = {
        {rdico::SlmtFormeCanonique, "flexions"},
        {rdico::MalgrayAccent, "accents exacts"},
        {rdico::AccepteNonAlpha, "avec espaces"},
        {rdico::NbDeCaracteresAAjouterOptionnel, "ajouter"},
        {rdico::NbDeCaracteresAEnleverOptionnel, "enlever"},
    };
    for (auto const &e : etiquettes)
        EXPECT_EQ(std::string(p.DonneEtiquettePourPrefsOptionsRecherche(e.cle).Chaine()), e.msgid);
    // An unknown key gets an empty label, although CaseDoitEtreAffichay answers yes for it. A new
    // option therefore needs its label added, or its box would have no text.
    EXPECT_TRUE(p.DonneEtiquettePourPrefsOptionsRecherche(UniChaine(u"x")).Chaine().empty());
}

TEST(ColonneFiltresRA, Liens)
{
    Page page;
    // One constant reference is used for the whole test while the page changes under it, so each
    // call must work from the present state and not from a text kept from an earlier call.
    auto const &r = page.resultats;
    auto texte = [](UniChaine const &u) { return std::u16string(u.Texte()); };
    // No rhyme and no syllable filter: no phonetic link.
    EXPECT_EQ(texte(r.DonneXMLBasculePhonetique()), u"");
    EXPECT_EQ(texte(r.DonneXMLLienChangerPhonetique()), u"");
    // A syllable filter with no lines and no values is enough for the phonetic links to appear:
    // they depend on the filter's existence, not on its content.
    page.Filtre(7, u"syllabes", 0, 0, {});
    EXPECT_EQ(texte(r.DonneXMLBasculePhonetique()), u"<bascule_api_apf est_api=\"0\" />");
    EXPECT_EQ(texte(r.DonneXMLLienChangerPhonetique()), u"<lien_changer_phon />");
    ON_CALL(page.c.contexte.prefs, DonneAlphabetPhonetique()).WillByDefault(Return(typAlphabetPhonetique(2)));
    EXPECT_EQ(texte(r.DonneXMLBasculePhonetique()), u"<bascule_api_apf est_api=\"1\" />");

    // Proper nouns: nothing until one can be hidden; the link sets the other value.
    EXPECT_EQ(texte(r.DonneXMLMasquerAnagrammesNP()), u"");
    page.P().aNomsPropresMasquables = true;
    EXPECT_EQ(texte(r.DonneXMLMasquerAnagrammesNP()),
              u"<masquer_anagrammes_np valeur_courant=\"faux\" texte_courant=\"Masquer les noms propres\" "
              u"autre_valeur=\"vrai\" autre_texte=\"Afficher les noms propres\" />");
    // With no value picked the link offers "faux" and the text for hiding. Once "faux" is the
    // current value the two pairs change places, and the link offers "vrai" and the text for
    // showing.
    page.Filtre(kCritereRANomsPropres, u"", 0, 0, {}).valeurCourante = C(u"faux");
    EXPECT_EQ(texte(r.DonneXMLMasquerAnagrammesNP()),
              u"<masquer_anagrammes_np valeur_courant=\"vrai\" texte_courant=\"Afficher les noms propres\" "
              u"autre_valeur=\"faux\" autre_texte=\"Masquer les noms propres\" />");

    // The preview: once there is a result.
    EXPECT_EQ(texte(r.DonneXMLMasquerApercu()), u"");
    // The total alone is set and no word is added, so the preview link depends on this number and
    // not on the list of words.
    page.P().nbTotalResultat = 3;
    EXPECT_EQ(texte(r.DonneXMLMasquerApercu()),
              u"<masquer_apercu texte_afficher=\"Afficher l’aperçu\" texte_masquer=\"Masquer l’aperçu\" />");

    Contexte c;
    ResultatsRechercheAvancee vide(c.contexte);
    // The three texts are joined before the comparison, so a single character from any of them
    // makes it fail.
    EXPECT_EQ(texte(vide.DonneXMLBasculePhonetique()) + texte(vide.DonneXMLMasquerAnagrammesNP()) +
                  texte(vide.DonneXMLMasquerApercu()),
              u"");
}

} // namespace
