// The pronunciations of the definitions article: the phonetisations of one
// inflection from the index's records, the two-region variants of a form, and
// the colouring of the phonemes in which transcriptions differ.

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/definitions/XMLConvertisseurDefinitionsML.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/phonetics/Syllabation.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "libparlance/tests/fixture/PhonetiqueFixture.h"

namespace {

using Phon = XMLConvertisseurDefinitionsPhonetique;
using Flexion = Phon::PhonetisationFlexion;
using Impl = XMLGenerateurDefinitionsImpl;

// Every character but the syllable and stress marks is a phoneme.
class ConvertisseurEssai : public fixture::ConvertisseurPhonetiqueFR {
public:
    using ConvertisseurPhonetiqueFR::ConvertisseurPhonetiqueFR;
    bool DonneInfoSymbole(char16_t c, std::shared_ptr<dicophono::InfoPhoneme> &) override
    {
        return c != u'.' && c != u'_' && c != u'\'';
    }
};

// A head word of the language: its written form and category 1.
class Vedette : public fixture::MotResultatImplNeutre {
public:
    Vedette(UniChaine mot, eLangue langue)
        : MotResultatImplNeutre(1, 1, std::move(mot), 1, UniChaine(), UniChaine(), kMotResNormal,
                                nbk::ChaineN(u"DICO"), nullptr),
          langue(langue)
    {
    }
    eLangue DonneLangue() const override { return langue; }
    eLangue langue;
};

// Syllabified forms given by table: a transcription's forms, in the order the
// syllabation would give them; the target pronunciation of "~x" is "x".
class SyllabationEssai : public dicophono::Syllabation {
public:
    std::map<std::u16string, std::vector<std::u16string>> formes;
    nbk::ListeT<unsigned> NbSyllabes(nbk::ChaineN const &) const override { return {}; }
    void PhonetiqueSyllabeeAvecSep(nbk::ChaineN const &p, nbk::ListeT<nbk::ChaineN> &sortie) const override
    {
        PhonetiqueSyllabee(p, sortie);
    }
    void PhonetiqueSyllabee(nbk::ChaineN const &p, nbk::ListeT<nbk::ChaineN> &sortie) const override
    {
        auto it = formes.find(std::u16string(p.Prete()));
        if (it != formes.end())
            for (std::u16string const &f : it->second)
                sortie.Ajoute(nbk::ChaineN(std::u16string_view(f)));
    }
    nbk::ChaineN ConvertirPhonetiqueVersURL(nbk::ChaineN const &p, nbk::ListeT<dicophono::InfoSyllabation> *) const override
    {
        return p;
    }
    nbk::ChaineN DonneNomFichierAvecPronom(nbk::ChaineN const &p, dicophono::typInfoPronomConjug const &,
                                           bool) const override
    {
        return p;
    }
    nbk::ListeT<nbk::ChaineN> ExplosePhonetique(nbk::ChaineN const &p, bool) const override { return {p}; }

protected:
    TableCaracteres const &TableConversionCarURLFichier() const override
    {
        static TableCaracteres const vide;
        return vide;
    }
};

class Utilitaire : public fixture::UtilitairePhonetiqueFixture {
public:
    using UtilitairePhonetiqueFixture::UtilitairePhonetiqueFixture;
    dicophono::Syllabation *DonneSyllabation() const override { return &syllabation; }
    mutable SyllabationEssai syllabation;
};

dicophono::PhonetisationAffichage Enregistrement(std::u16string phonetique, uint8_t flexion,
                                                 std::u16string forme = u"", std::u16string sansOption = u"")
{
    dicophono::PhonetisationAffichage r;
    r.region = nbk::ChaineN(u"fr");
    r.phonetique = nbk::ChaineN(std::u16string_view(phonetique));
    r.phonetiqueSansOption = nbk::ChaineN(std::u16string_view(sansOption.empty() ? phonetique : sansOption));
    r.noFlexion = flexion;
    r.indiceVariante = 1;
    r.complement = nbk::ChaineN(u"annexe");
    r.formeEcrite = nbk::ChaineN(std::u16string_view(forme));
    r.fichierAudio = nbk::ChaineN(u"fr/v\u025Br.mp3");
    return r;
}

// A pronunciation in a region, its own only syllabified form, its audio name.
Flexion Pron(char16_t const *region, char16_t const *phonetique, uint8_t variante = 0, char16_t const *forme = u"")
{
    Flexion f;
    f.codeRegion = UniChaine(region);
    f.phonetique = UniChaine(phonetique);
    f.phonetiquesSyllabees.Ajoute(f.phonetique);
    f.drapeauConvertisseur3 = variante;
    f.formeEcrite = UniChaine(forme);
    f.nomFichierAudio = UniChaine(std::u16string(region) + u"/" + phonetique + u".mp3");
    return f;
}

std::vector<std::u16string> Textes(nbk::ListeT<UniChaine> const &l)
{
    std::vector<std::u16string> t;
    for (UniChaine const &u : l)
        t.push_back(u.Texte());
    return t;
}

// The marked positions of one string: (position, within region, between regions).
std::vector<std::tuple<uint64_t, int, int>> Marques(Phon::ColoriagesChaine const &c)
{
    std::vector<std::tuple<uint64_t, int, int>> m;
    for (auto const &[p, marque] : c)
        m.emplace_back(p, marque.estColorie, marque.differeEntreRegions);
    return m;
}

class PhonetiqueDefinitionsTest : public ::testing::Test {
protected:
    Phon Builder(eLangue langue, std::u16string vedette = u"vert")
    {
        mot = std::make_unique<Vedette>(UniChaine(vedette), langue);
        utilitaire = std::make_unique<Utilitaire>(langue);
        Phon b(&generateur, mot.get(), nullptr, utilitaire.get(), nullptr);
        b.MetsConvertisseur(std::make_unique<ConvertisseurEssai>(contexte));
        return b;
    }

    fixture::ContextePersoFake contexte;
    fixture::GenerateurDefinitionsFixture generateur{contexte, UniChaine(u"vert"), fixture::ArticleFixture()};
    std::unique_ptr<Vedette> mot;
    std::unique_ptr<Utilitaire> utilitaire;
};

TEST_F(PhonetiqueDefinitionsTest, ComparaisonDeDeuxTranscriptions)
{
    struct Cas {
        char16_t const *a;
        char16_t const *b;
        bool memeRegion;
        std::vector<std::tuple<uint64_t, int, int>> marquesA, marquesB;
    };
    using M = std::vector<std::tuple<uint64_t, int, int>>;
    Cas const cas[] = {
        {u"b\u025B", u"be", true, M{{1, 1, 0}}, M{{1, 1, 0}}},
        {u"b\u025B", u"be", false, M{{1, 0, 1}}, M{{1, 0, 1}}},
        {u"v\u025B\u0281", u"v\u025B\u0281", true, M{}, M{}},
        // A syllable mark is no phoneme: never marked, still counted.
        {u"ab.c", u"abc", true, M{}, M{}},
        {u"a.bc", u"abd", true, M{{3, 1, 0}}, M{{2, 1, 0}}},
        // Only in the first, only in the second.
        {u"ab", u"b", false, M{{0, 0, 1}}, M{}},
        {u"b", u"bca", true, M{}, M{{1, 1, 0}, {2, 1, 0}}},
    };
    for (Cas const &c : cas) {
        Phon b = Builder(eLangue::Francais);
        Phon::ColoriagesChaine ca, cb;
        Phon::TablePhonemes positions;
        b.ComparePhonemes_(UniChaine(c.a), UniChaine(c.b), c.memeRegion, ca, cb, positions, -1, -1, -1);
        EXPECT_EQ(Marques(ca), c.marquesA) << UniChaine(c.a) << " / " << UniChaine(c.b);
        EXPECT_EQ(Marques(cb), c.marquesB) << UniChaine(c.a) << " / " << UniChaine(c.b);
    }
}

TEST_F(PhonetiqueDefinitionsTest, PositionsDesPhonemesQuiDifferent)
{
    Phon b = Builder(eLangue::Francais);
    Phon::ColoriagesChaine ca, cb;
    Phon::TablePhonemes positions;
    b.ComparePhonemes_(UniChaine(u"b\u025B"), UniChaine(u"be"), true, ca, cb, positions, 2, 3, 5);
    ASSERT_TRUE(positions.Contient(u'\u025B'));
    ASSERT_TRUE(positions.Contient(u'e'));
    // rank (a + 1) x the string's factor: c for the first string, b for the second.
    EXPECT_EQ(positions[u'\u025B'].cleOrdre, 15u);
    EXPECT_EQ(positions[u'\u025B'].position, 1u);
    EXPECT_EQ(positions[u'e'].cleOrdre, 9u);

    // A phoneme already placed for the article is not placed again.
    Phon c = Builder(eLangue::Francais);
    c.premieresPositionsPhonemes[u'e'] = {};
    Phon::ColoriagesChaine da, db;
    Phon::TablePhonemes autres;
    c.ComparePhonemes_(UniChaine(u"b\u025B"), UniChaine(u"be"), true, da, db, autres, -1, -1, -1);
    EXPECT_TRUE(autres.Contient(u'\u025B'));
    EXPECT_FALSE(autres.Contient(u'e'));
    EXPECT_EQ(autres[u'\u025B'].cleOrdre, 0u);

    // Compared between regions, then within: both marks.
    Phon::ColoriagesChaine ea, eb;
    c.ComparePhonemes_(UniChaine(u"b\u025B"), UniChaine(u"be"), false, ea, eb, autres, -1, -1, -1);
    c.ComparePhonemes_(UniChaine(u"b\u025B"), UniChaine(u"ba"), true, ea, eb, autres, -1, -1, -1);
    EXPECT_EQ(Marques(ea), (std::vector<std::tuple<uint64_t, int, int>>{{1, 1, 1}}));
}

TEST_F(PhonetiqueDefinitionsTest, FormesSyllabeesComparees)
{
    Phon b = Builder(eLangue::Francais);
    Flexion f;
    // 1 matches 0 and differs from 2 only: it is marked only if (1, 2) is compared.
    for (char16_t const *s : {u"ab", u"ab", u"ac"})
        f.phonetiquesSyllabees.Ajoute(UniChaine(s));
    Phon::TablePhonemes positions;
    b.CompareVariantesSyllabees(f, positions);
    EXPECT_EQ(Marques(f.coloriages[UniChaine(u"ab")]), (std::vector<std::tuple<uint64_t, int, int>>{{1, 1, 0}}));
    EXPECT_EQ(Marques(f.coloriages[UniChaine(u"ac")]), (std::vector<std::tuple<uint64_t, int, int>>{{1, 1, 0}}));

    Flexion seule;
    seule.phonetiquesSyllabees.Ajoute(UniChaine(u"ab"));
    b.CompareVariantesSyllabees(seule, positions);
    EXPECT_TRUE(seule.coloriages.EstVide());
}

TEST_F(PhonetiqueDefinitionsTest, UneRangeeDeLegende)
{
    // Three pairs with one transcription each: the first is compared with the
    // two others, which are not compared with each other.
    Phon b = Builder(eLangue::Anglais);
    Flexion f0, f1, f2;
    f0.phonetique = UniChaine(u"ab");
    f1.phonetique = UniChaine(u"ac");
    f2.phonetique = UniChaine(u"ad");
    dicophono::RegionPhonetique const us = utilitaire->DonneRegion(0), uk = utilitaire->DonneRegion(1);
    nbk::ListeT<Phon::PaireRegion> paires{{us, &f0}, {us, &f1}, {uk, &f2}};
    uint32_t compteur = 0;
    for (Phon::PaireRegion const &p : paires)
        b.ComparePhonemes(false, p.second->phonetique, p, paires, compteur, 0);
    EXPECT_EQ(compteur, 9u);
    EXPECT_EQ(Marques(f0.coloriages[f0.phonetique]), (std::vector<std::tuple<uint64_t, int, int>>{{1, 1, 1}}));
    EXPECT_EQ(Marques(f1.coloriages[f1.phonetique]), (std::vector<std::tuple<uint64_t, int, int>>{{1, 1, 0}}));
    EXPECT_EQ(Marques(f2.coloriages[f2.phonetique]), (std::vector<std::tuple<uint64_t, int, int>>{{1, 0, 1}}));
}

TEST_F(PhonetiqueDefinitionsTest, PhonetisationsDUneFlexion)
{
    Phon b = Builder(eLangue::Anglais);
    b.PretePhonetisations().Ajoute(Enregistrement(u"k\u025Br", 2, u"most careful"));
    b.PretePhonetisations().Ajoute(Enregistrement(u"\u00F0\u00E6n", 3, u"more than"));
    b.PretePhonetisations().Ajoute(Enregistrement(u"mo\u028Astli", 3, u"mostly"));
    std::list<Flexion> l;
    b.RemplisPhonoFlexion(l, 3, false, false);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l.front().formeEcrite, UniChaine(u"than"));
    EXPECT_EQ(l.back().formeEcrite, UniChaine(u"mostly"));
    Flexion const &f = l.front();
    EXPECT_EQ(f.codeRegion, UniChaine(u"fr"));
    EXPECT_EQ(f.texteConvertisseur, UniChaine(u"annexe"));
    EXPECT_EQ(f.drapeauConvertisseur3, 1);
    EXPECT_EQ(f.nomFichierAudio, UniChaine(u"fr/v\u025Br.mp3"));
    EXPECT_EQ(Textes(f.phonetiquesSyllabees), (std::vector<std::u16string>{u"\u00F0\u00E6n"}));

    // A list that holds a phonetisation already is left alone.
    b.RemplisPhonoFlexion(l, 2, false, true);
    EXPECT_EQ(l.size(), 2u);
    std::list<Flexion> toutes;
    b.RemplisPhonoFlexion(toutes, 9, false, true);
    ASSERT_EQ(toutes.size(), 3u);
    EXPECT_EQ(toutes.front().formeEcrite, UniChaine(u"careful"));

    // The only record is taken whatever its inflection, when asked for.
    Phon c = Builder(eLangue::Anglais);
    c.PretePhonetisations().Ajoute(Enregistrement(u"k\u025Br", 2, u"care\u2019s"));
    std::list<Flexion> seule, aucune;
    c.RemplisPhonoFlexion(seule, 5, true, false);
    c.RemplisPhonoFlexion(aucune, 5, false, false);
    ASSERT_EQ(seule.size(), 1u);
    EXPECT_EQ(seule.front().formeEcrite, UniChaine(u"care's"));
    EXPECT_TRUE(aucune.empty());
}

TEST_F(PhonetiqueDefinitionsTest, FormesSyllabeesDuFrancais)
{
    struct Cas {
        std::u16string phonetique;
        std::vector<std::u16string> formes;
        std::vector<std::u16string> cible;
        std::vector<std::u16string> attendues;
    };
    Cas const cas[] = {
        // The preferred form first, then by length and text.
        {u"abc", {u"a.bc", u"ab.c", u"a.b.c"}, {u"ab.c"}, {u"ab.c", u"a.bc", u"a.b.c"}},
        {u"abcd", {u"abc.d", u"a.b.cd", u"a.bcd"}, {u"a.b.cd"}, {u"a.b.cd", u"a.bcd", u"abc.d"}},
        // A target pronunciation without syllabified form: the forms as given.
        {u"xyz", {u"xy.z", u"x.yz"}, {}, {u"xy.z", u"x.yz"}},
        // One form: no preference asked; none: the transcription itself.
        {u"ver", {u"v\u025B\u0281"}, {}, {u"v\u025B\u0281"}},
        {u"rien", {}, {}, {u"rien"}},
    };
    for (Cas const &c : cas) {
        Phon b = Builder(eLangue::Francais);
        utilitaire->syllabation.formes[c.phonetique] = c.formes;
        utilitaire->syllabation.formes[u"~" + c.phonetique] = c.cible;
        b.PretePhonetisations().Ajoute(Enregistrement(c.phonetique, 0, u"", u"~" + c.phonetique));
        std::list<Flexion> l;
        EXPECT_NO_THROW(b.RemplisPhonoFlexion(l, 0, false, false));
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(Textes(l.front().phonetiquesSyllabees), c.attendues) << UniChaine(c.phonetique);
    }
}

TEST_F(PhonetiqueDefinitionsTest, VariantesDeDeuxRegions)
{
    Phon b = Builder(eLangue::Anglais, u"tomato");
    Impl::Phonetisation p;
    p.phonetisations.push_back(Pron(u"us", u"t\u0259me\u026Ato\u028A", 0));
    p.phonetisations.push_back(Pron(u"uk", u"t\u0259m\u0251\u02D0t\u0259\u028A", 0));
    p.phonetisations.push_back(Pron(u"us", u"t\u0259m\u0251to\u028A", 1));
    Impl::Morphologie m;
    m.forme = UniChaine(u"tomato");
    b.RemplisVariantes(m, p);
    EXPECT_TRUE(m.aVariantesRegionales);
    EXPECT_EQ(m.variantesRegionales.texteExemple, UniChaine(u"tomato"));
    dicophono::RegionPhonetique const us = utilitaire->DonneRegion(0), uk = utilitaire->DonneRegion(1);
    nbk::ListeT<Flexion> const &e = m.variantesRegionales.DonnePhonetisations(us);
    nbk::ListeT<Flexion> const &f = m.variantesRegionales.DonnePhonetisations(uk);
    ASSERT_EQ(e.Taille(), 2u);
    // The UK list repeats its only pronunciation to line up with the US rows.
    ASSERT_EQ(f.Taille(), 2u);
    EXPECT_EQ(f[1].phonetique, f[0].phonetique);
    // tə|meɪ|toʊ against tə|mɑː|təʊ: the vowels that differ are coloured.
    auto const *cu = e[0].coloriages.DonneValeur(e[0].phonetique);
    auto const *ck = f[0].coloriages.DonneValeur(f[0].phonetique);
    ASSERT_NE(cu, nullptr);
    ASSERT_NE(ck, nullptr);
    std::vector<uint64_t> pu, pk;
    for (auto const &[pos, marque] : *cu)
        pu.push_back(pos);
    for (auto const &[pos, marque] : *ck)
        pk.push_back(pos);
    EXPECT_EQ(pu, (std::vector<uint64_t>{3, 4, 6}));
    EXPECT_EQ(pk, (std::vector<uint64_t>{3, 4, 6}));
    EXPECT_TRUE(m.variantesRegionales.phonemesVariantes.Contient(u'e'));
    EXPECT_TRUE(m.variantesRegionales.phonemesVariantes.Contient(u'\u0251'));

    // The same pronunciation in both, one syllabified form each: nothing compared.
    Phon c = Builder(eLangue::Anglais, u"cat");
    Impl::Phonetisation q;
    q.phonetisations.push_back(Pron(u"us", u"k\u00E6t", 0));
    q.phonetisations.push_back(Pron(u"uk", u"k\u00E6t", 0));
    Impl::Morphologie n;
    n.forme = UniChaine(u"cat");
    c.RemplisVariantes(n, q);
    EXPECT_FALSE(n.aVariantesRegionales);
    EXPECT_FALSE(n.aVariantesDansRegion);
    EXPECT_TRUE(n.variantesRegionales.DonnePhonetisations(us)[0].coloriages.EstVide());
}

// Each region's list holds the pronunciations heard everywhere and its own,
// never another region's: the user's region is no reason to list its
// pronunciation under the other one. A language of one region still lists
// its pronunciations, with nothing to compare them to.
TEST_F(PhonetiqueDefinitionsTest, ChaqueRegionListeSesPrononciationsEtCellesDePartout)
{
    struct Cas {
        char const *nom;
        eLangue langue;
        bool uneRegion;
        uint8_t regionUtilisateur;
        std::vector<Flexion> prononciations;
        std::vector<std::u16string> premiere, seconde; // the lists of regions 0 and 1
        bool differe;
    };
    std::u16string const us = u"t\u0259me\u026Ato\u028A", uk = u"t\u0259m\u0251\u02D0t\u0259\u028A";
    Cas const cas[] = {
        {"heard everywhere", eLangue::Anglais, false, 1, {Pron(u"defaut", u"ha\u028As")},
         {u"ha\u028As"}, {u"ha\u028As"}, false},
        {"the user's region stays its own", eLangue::Anglais, false, 1,
         {Pron(u"us", us.c_str()), Pron(u"uk", uk.c_str())}, {us}, {uk}, true},
        {"the other user's region too", eLangue::Anglais, false, 2,
         {Pron(u"us", us.c_str()), Pron(u"uk", uk.c_str())}, {us}, {uk}, true},
        {"everywhere, then the region's", eLangue::Anglais, false, 1,
         {Pron(u"uk", uk.c_str()), Pron(u"defaut", us.c_str())}, {us}, {us, uk}, true},
        {"one region", eLangue::Francais, true, 1, {Pron(u"fr", u"v\u025B\u0281"), Pron(u"defaut", u"v\u025B\u0281t")},
         {u"v\u025B\u0281t", u"v\u025B\u0281"}, {}, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Phon b = Builder(c.langue, u"mot");
        if (c.uneRegion)
            utilitaire->regions.resize(1);
        utilitaire->regionUtilisateur = c.regionUtilisateur;
        Impl::Phonetisation p;
        for (Flexion const &f : c.prononciations)
            p.phonetisations.push_back(f);
        Impl::Morphologie m;
        m.forme = UniChaine(u"mot");
        b.RemplisVariantes(m, p);
        EXPECT_EQ(m.aVariantesRegionales, c.differe);
        EXPECT_EQ(m.variantesRegionales.texteExemple, UniChaine(u"mot"));
        auto textes = [&](uint64_t position) {
            std::vector<std::u16string> t;
            if (position < utilitaire->DonneNbRegions())
                for (Flexion const &f : m.variantesRegionales.DonnePhonetisations(utilitaire->DonneRegion(position)))
                    t.push_back(f.phonetique.Texte());
            return t;
        };
        // The shorter list is padded with its last pronunciation.
        std::vector<std::u16string> premiere = c.premiere, seconde = c.seconde;
        while (!seconde.empty() && premiere.size() < seconde.size())
            premiere.push_back(premiere.back());
        while (!seconde.empty() && seconde.size() < premiere.size())
            seconde.push_back(seconde.back());
        EXPECT_EQ(textes(0), premiere);
        EXPECT_EQ(textes(1), seconde);
    }
}

// ---- The whole article ----

class ArticlePhonetiqueTest : public PhonetiqueDefinitionsTest {
protected:
    // The article's tables for n morphologies (none: the head word alone) and
    // the index's record of the word.
    static void Commence(Phon &b, uint32_t n, dicophono::PhonetisationAffichage const &r)
    {
        b.InitStructure(n);
        b.MetContientMorpho(n > 0);
        b.PretePhonetisations().Ajoute(r);
        b.CalculeAPhonetique();
    }
    // A form of kind noType, added to the generator.
    std::shared_ptr<Impl::Morphologie> Forme(char16_t const *forme, uint16_t noType)
    {
        auto d = std::make_shared<DescripteurMorpho>();
        d->noType = noType;
        auto m = std::make_shared<Impl::Morphologie>(UniChaine(forme), &generateur.morphologie, 0, 0, 0);
        m->descripteur = d;
        generateur.morphologie.AjouteMorpho(m);
        return m;
    }
    static std::vector<std::u16string> Cles(nbk::TableTriee<UniChaine, Flexion> const &t)
    {
        std::vector<std::u16string> c;
        for (auto const &[cle, f] : t)
            c.push_back(cle.Texte());
        return c;
    }
};

TEST_F(ArticlePhonetiqueTest, PrononciationsAmericaineEtBritanniqueColoriees)
{
    Phon b = Builder(eLangue::Anglais, u"tomato");
    auto tomato = Forme(u"tomato", 0);
    auto tomatoes = Forme(u"tomatoes", 1);
    Commence(b, 2, Enregistrement(u"t\u0259me\u026Ato\u028A", 0, u""));
    ASSERT_TRUE(b.APhonetique());
    b.phonetisationsParMorpho[0].phonetisations = {Pron(u"us", u"t\u0259me\u026Ato\u028A"),
                                                   Pron(u"uk", u"t\u0259m\u0251\u02D0t\u0259\u028A")};
    b.phonetisationsParMorpho[1].phonetisations = {Pron(u"us", u"t\u0259me\u026Ato\u028Az"),
                                                   Pron(u"uk", u"t\u0259m\u0251\u02D0t\u0259\u028Az")};
    b.TraiteDonneesPhonetiques();
    EXPECT_TRUE(b.APhonetique());

    // Each form lists its pronunciation in both regions, with its audio name.
    ASSERT_EQ(tomato->phonetisations.Taille(), 2u);
    EXPECT_EQ(tomato->phonetisations[0].codeRegion, UniChaine(u"us"));
    EXPECT_EQ(tomato->phonetisations[1].nomFichierAudio, UniChaine(u"uk/t\u0259m\u0251\u02D0t\u0259\u028A.mp3"));
    EXPECT_EQ(tomato->legendesAPI.size(), 2u);
    EXPECT_TRUE(tomato->aVariantesRegionales);
    EXPECT_TRUE(tomatoes->aVariantesRegionales);

    // One legend row per form, in both regions, the US one first in order.
    dicophono::RegionPhonetique const us = utilitaire->DonneRegion(0), uk = utilitaire->DonneRegion(1);
    EXPECT_EQ(b.regionLegende.PreteBitDeRegion(), uk.PreteBitDeRegion());
    ASSERT_EQ(b.legendesParRegion[0].Taille(), 2u);
    EXPECT_EQ(b.legendesParRegion[0][0], UniChaine(u"tomato"));
    EXPECT_EQ(b.legendesParRegion[0][1], UniChaine(u"tomatoes"));
    EXPECT_EQ(b.regionsVariantes.Taille(), 2u);

    // The vowels that differ between the regions are coloured in both.
    Phon::TableVariantes &tus = *b.TablePourRegion(us);
    Flexion &fus = tus[0][UniChaine(u"t\u0259me\u026Ato\u028A")];
    std::vector<uint64_t> positions;
    for (auto const &[p, marque] : fus.coloriages[fus.phonetique]) {
        positions.push_back(p);
        EXPECT_TRUE(marque.differeEntreRegions);
    }
    EXPECT_EQ(positions, (std::vector<uint64_t>{3, 4, 6}));
    EXPECT_TRUE(b.aVariationRegionale);
    EXPECT_TRUE(b.premieresPositionsPhonemes.Contient(u'e'));
}

TEST_F(ArticlePhonetiqueTest, ConstructionDUnArticle)
{
    mot = std::make_unique<Vedette>(UniChaine(u"vert"), eLangue::Francais);
    utilitaire = std::make_unique<Utilitaire>(eLangue::Francais);
    // No index: the tables are sized, the converter made, the word has no phonetics.
    Phon b(&generateur, mot.get(), nullptr, utilitaire.get(), 3, 42);
    EXPECT_EQ(b.phonetisationsParRegion.Taille(), 2u);
    EXPECT_EQ(b.legendesParRegion.Taille(), 2u);
    EXPECT_EQ(b.phonetisationsParMorpho.Taille(), 3u);
    EXPECT_FALSE(b.APhonetique());
    Phon::ColoriagesChaine ca, cb;
    Phon::TablePhonemes positions;
    // The utility's French converter knows the house vowels è and é.
    b.ComparePhonemes_(UniChaine(u"b\u00E8"), UniChaine(u"b\u00E9"), true, ca, cb, positions, -1, -1, -1);
    EXPECT_EQ(ca.Taille(), 1u);
    b.TraiteDonneesPhonetiques();
    EXPECT_TRUE(b.legendesParRegion[0].EstVide());
}

TEST_F(ArticlePhonetiqueTest, RegionHorsDesNumerosDeLUtilitaire)
{
    // A region numbered beyond the utility's count is left out, the rest stays.
    Phon b = Builder(eLangue::Anglais, u"cat");
    utilitaire->regions.emplace_back(5, nbk::ChaineN(u"au"), nbk::ChaineN(u"Australia"), nbk::ChaineN(u"AU"),
                                     nbk::ChaineN(u"other regions"));
    auto cat = Forme(u"cat", 0);
    Commence(b, 1, Enregistrement(u"k\u00E6t", 0, u"cat"));
    b.phonetisationsParMorpho[0].phonetisations = {Pron(u"us", u"k\u00E6t"), Pron(u"uk", u"k\u00E6t"),
                                                   Pron(u"au", u"k\u00E6\u02D0t")};
    EXPECT_NO_THROW(b.TraiteDonneesPhonetiques());
    EXPECT_EQ(b.phonetisationsParRegion.Taille(), 3u);
    EXPECT_EQ(b.TablePourRegion(utilitaire->regions[2]), nullptr);
    EXPECT_EQ(Cles((*b.TablePourRegion(utilitaire->regions[0]))[0]), (std::vector<std::u16string>{u"k\u00E6t"}));
    EXPECT_FALSE(b.TablePourRegion(utilitaire->regions[1])->DonneValeur(0) == nullptr);
    EXPECT_EQ(cat->phonetisations.Taille(), 3u);
}

// A language of one region lists the pronunciations heard everywhere with
// that region; with two, once, with the first.
TEST_F(ArticlePhonetiqueTest, LesPrononciationsDePartoutSontListeesUneFois)
{
    struct Cas {
        char const *nom;
        eLangue langue;
        std::size_t nbRegions;
        std::vector<Flexion> prononciations;
        std::vector<std::u16string> attendues;
    } const cas[] = {
        {"one region", eLangue::Francais, 1, {Pron(u"defaut", u"v\u025B\u0281"), Pron(u"fr", u"v\u025B\u0281t")},
         {u"v\u025B\u0281", u"v\u025B\u0281t"}},
        {"two regions", eLangue::Anglais, 2,
         {Pron(u"defaut", u"k\u00E6t"), Pron(u"us", u"k\u00E6d"), Pron(u"uk", u"k\u0251t")},
         {u"k\u00E6t", u"k\u00E6d", u"k\u0251t"}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Phon b = Builder(c.langue, u"mot");
        utilitaire->regions.resize(c.nbRegions);
        auto forme = Forme(u"mot", 0);
        Commence(b, 1, Enregistrement(u"mo", 0, u""));
        b.phonetisationsParMorpho[0].phonetisations.assign(c.prononciations.begin(), c.prononciations.end());
        b.TraiteDonneesPhonetiques();
        std::vector<std::u16string> listees;
        for (Flexion const &f : forme->phonetisations)
            listees.push_back(f.phonetique.Texte());
        EXPECT_EQ(listees, c.attendues);
        // The bubble of the form has them too.
        EXPECT_FALSE(forme->variantesRegionales.DonnePhonetisations(utilitaire->regions[0]).EstVide());
        generateur.morphologie.PreteListe().Vide();
    }
}

TEST_F(ArticlePhonetiqueTest, SansPhonetiqueOuSansTranscriptionDansLaRegionDeLUtilisateur)
{
    {
        // Records of other written forms only: no phonetic part.
        Phon b = Builder(eLangue::Francais, u"vert");
        Commence(b, 0, Enregistrement(u"v\u025B\u0281t", 0, u"verte"));
        EXPECT_FALSE(b.APhonetique());
        b.TraiteDonneesPhonetiques();
        EXPECT_TRUE(b.legendesParRegion[0].EstVide());
        EXPECT_TRUE(utilitaire->signalements.empty());
    }
    {
        // A typographic apostrophe matches a straight one.
        Phon b = Builder(eLangue::Francais, u"aujourd\u2019hui");
        b.PretePhonetisations().Ajoute(Enregistrement(u"o\u0292u\u0281d\u0265i", 0, u"Aujourd'hui"));
        b.CalculeAPhonetique();
        EXPECT_TRUE(b.APhonetique());
    }
    {
        // Heard in France only, the user in Quebec: phonetics off, reported.
        Phon b = Builder(eLangue::Francais, u"vert");
        utilitaire->regionUtilisateur = 2;
        Commence(b, 0, Enregistrement(u"v\u025B\u0281", 0, u""));
        b.phonetisationMot.phonetisations = {Pron(u"fr", u"v\u025B\u0281")};
        b.TraiteDonneesPhonetiques();
        EXPECT_FALSE(b.APhonetique());
        EXPECT_EQ(utilitaire->signalements, (std::vector<unsigned>{1}));
        // The tables stay filled.
        EXPECT_EQ(Cles((*b.TablePourRegion(utilitaire->regions[0]))[0]), (std::vector<std::u16string>{u"v\u025B\u0281"}));
    }
}

TEST_F(ArticlePhonetiqueTest, LegendeEtIndicesDeVariantesCompletes)
{
    // Variant 0: forms of kinds 0, 1 and 2; variant 1: kind 1 only.
    Phon b = Builder(eLangue::Francais, u"vert");
    Forme(u"vert", 0);
    Forme(u"verte", 1);
    Forme(u"verts", 2);
    Commence(b, 3, Enregistrement(u"v\u025B\u0281", 0, u""));
    b.phonetisationsParMorpho[0].phonetisations = {Pron(u"fr", u"v\u025B\u0281", 0, u"vert")};
    b.phonetisationsParMorpho[1].phonetisations = {Pron(u"fr", u"v\u025B\u0281t", 0, u"verte"),
                                                   Pron(u"fr", u"v\u025B\u0281t\u0259", 1, u"verte")};
    b.phonetisationsParMorpho[2].phonetisations = {Pron(u"fr", u"v\u025B\u0281z", 0, u"verts")};
    b.TraiteDonneesPhonetiques();
    Phon::TableVariantes &fr = *b.TablePourRegion(utilitaire->regions[0]);
    ASSERT_EQ(fr.Taille(), 2u);
    // Variant 1 gets the forms it lacks from variant 0.
    EXPECT_EQ(Cles(fr[1]), (std::vector<std::u16string>{u"v\u025B\u0281", u"v\u025B\u0281t\u0259", u"v\u025B\u0281z"}));
    ASSERT_EQ(b.legendesParRegion[0].Taille(), 3u);
    EXPECT_EQ(b.legendesParRegion[0][2], UniChaine(u"verts"));
    EXPECT_EQ(b.regionLegende.PreteBitDeRegion(), 1);
    // Quebec has nothing: it neither pads nor takes the legend.
    EXPECT_TRUE((*b.TablePourRegion(utilitaire->regions[1]))[0].EstVide());
}

TEST_F(ArticlePhonetiqueTest, RegionsCompleteesJusquALaLegende)
{
    // A legend of 5 rows in France; Quebec holds 2 transcriptions at variant 1.
    Phon b = Builder(eLangue::Francais, u"vert");
    for (uint16_t k = 0; k < 5; ++k)
        Forme((u"f" + std::u16string(1, char16_t(u'0' + k))).c_str(), k);
    Commence(b, 5, Enregistrement(u"v\u025B\u0281", 0, u""));
    for (uint16_t k = 0; k < 5; ++k)
        b.phonetisationsParMorpho[k].phonetisations = {Pron(u"fr", (u"p" + std::u16string(1, char16_t(u'0' + k))).c_str())};
    b.phonetisationsParMorpho[0].phonetisations.push_back(Pron(u"qc", u"qa", 1));
    b.phonetisationsParMorpho[1].phonetisations.push_back(Pron(u"qc", u"qb", 1));
    b.TraiteDonneesPhonetiques();
    auto &qc = (*b.TablePourRegion(utilitaire->regions[1]))[1];
    EXPECT_EQ(Cles(qc), (std::vector<std::u16string>{u"1", u"2", u"3", u"qa", u"qb"}));
    EXPECT_EQ(qc[UniChaine(u"3")].phonetique, UniChaine(u"qa"));
    EXPECT_EQ(qc[UniChaine(u"3")].drapeauConvertisseur1, 1);
    EXPECT_EQ(qc[UniChaine(u"qb")].drapeauConvertisseur1, 0);
}

// ---- The converter fills the article's pronunciations through its phonetic part ----

// A converter with no definitions: only its inflection count matters here.
class ConvertisseurSansDefinitions : public XMLConvertisseurDefinitionsML {
public:
    ContextePerso *DonneContexte() override { return nullptr; }
    InterfaceRovavo_MotResultat *CreeMotResultat(unsigned) override { return nullptr; }
    DonneesDefinitionsML *DonneDonneesDefinitions() override { return nullptr; }
    Marque DonneMarque(uint16_t) override { return {}; }
    int DonneLangue() override { return 2; }
    uint16_t DonneNbFlexions(unsigned, bool) override { return nbFlexions; }
    uint16_t nbFlexions = 0;
};

dicophono::PhonetisationAffichage EnregistrementRegion(char16_t const *region, std::u16string phonetique,
                                                       uint8_t flexion)
{
    dicophono::PhonetisationAffichage r = Enregistrement(std::move(phonetique), flexion);
    r.region = nbk::ChaineN(region);
    r.fichierAudio = nbk::ChaineN(std::u16string(region) + u"/" + std::u16string(r.phonetique.Prete()));
    return r;
}

TEST_F(ArticlePhonetiqueTest, LeConvertisseurRemplitLesPrononciationsDeChaqueFlexion)
{
    // (inflections the module declares, pronunciations then found on tomato
    // and on tomatoes): an inflection past the module's count is not read.
    struct Cas {
        uint16_t nbFlexions;
        uint64_t attenduesTomato, attenduesTomatoes;
    };
    for (Cas const c : {Cas{1, 2, 2}, Cas{0, 2, 0}}) {
        SCOPED_TRACE(c.nbFlexions);
        generateur.morphologie.PreteListe() = Impl::ListeMorphos(16);
        Phon b = Builder(eLangue::Anglais, u"tomato");
        auto tomato = Forme(u"tomato", 0);
        auto tomatoes = Forme(u"tomatoes", 1);
        Commence(b, 2, EnregistrementRegion(u"us", u"t\u0259me\u026Ato\u028A", 0));
        b.PretePhonetisations().Ajoute(EnregistrementRegion(u"uk", u"t\u0259m\u0251\u02D0t\u0259\u028A", 0));
        b.PretePhonetisations().Ajoute(EnregistrementRegion(u"us", u"t\u0259me\u026Ato\u028Az", 1));
        b.PretePhonetisations().Ajoute(EnregistrementRegion(u"uk", u"t\u0259m\u0251\u02D0t\u0259\u028Az", 1));
        ConvertisseurSansDefinitions conv;
        conv.nbFlexions = c.nbFlexions;
        conv.convertisseurPhonetique = std::make_shared<Phon>(std::move(b));
        conv.RemplisPhonetique();
        Phon &p = *conv.convertisseurPhonetique;
        EXPECT_TRUE(p.ContientMorpho());
        ASSERT_EQ(tomato->phonetisations.Taille(), c.attenduesTomato);
        EXPECT_EQ(tomato->phonetisations[0].codeRegion, UniChaine(u"us"));
        EXPECT_EQ(tomato->phonetisations[1].nomFichierAudio,
                  UniChaine(u"uk/t\u0259m\u0251\u02D0t\u0259\u028A"));
        EXPECT_TRUE(tomato->aVariantesRegionales);
        EXPECT_EQ(tomatoes->phonetisations.Taille(), c.attenduesTomatoes);
        // The region's table of distinct transcriptions (variant 1) holds the
        // plural's only when it was read.
        Phon::TableVariantes *us = p.TablePourRegion(utilitaire->DonneRegion(0));
        ASSERT_NE(us, nullptr);
        EXPECT_TRUE((*us)[1].Contient(UniChaine(u"t\u0259me\u026Ato\u028A")));
        EXPECT_EQ((*us)[1].Contient(UniChaine(u"t\u0259me\u026Ato\u028Az")), c.attenduesTomatoes > 0);
        // An inflection the article has no entry for is left alone.
        conv.nbFlexions = 9;
        EXPECT_NO_THROW(conv.TrouveDonneesPhonetisationPourFlexion(5, false));
    }
}

TEST_F(ArticlePhonetiqueTest, SansFormesLeMotPrendSonEnregistrement)
{
    Phon b = Builder(eLangue::Anglais, u"cat");
    Commence(b, 0, EnregistrementRegion(u"us", u"k\u00E6t", 0));
    ConvertisseurSansDefinitions conv;
    conv.convertisseurPhonetique = std::make_shared<Phon>(std::move(b));
    conv.RemplisPhonetique();
    Phon &p = *conv.convertisseurPhonetique;
    EXPECT_FALSE(p.ContientMorpho());
    ASSERT_EQ(p.phonetisationMot.phonetisations.size(), 1u);
    EXPECT_EQ(p.phonetisationMot.phonetisations.front().phonetique, UniChaine(u"k\u00E6t"));

    // Without a phonetic part the converter fills nothing and does not fail.
    ConvertisseurSansDefinitions seul;
    EXPECT_NO_THROW(seul.RemplisPhonetique());
    EXPECT_NO_THROW(seul.TrouveDonneesPhonetisationPourFlexion(0, true));
}

} // namespace
