// The favourites of versions 8 and 9 on the real engine and the staged
// modules and guides: the older favourite word's text forms, and the
// conversion at start-up from seeded version 9 and version 8 hives, once per
// language.

#include <QStringList>

#include <gtest/gtest.h>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/constants/ClesRegistreQuorvel.h"
#include "Quorvel/favourites-model/AnciensFavoris.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/favourites-end-to-end/ProgrammeFavoris.h"
#include "libcorekit/foundation/ListeTDePtr.h"
#include "libcorekit/lexicon/Jetoniseur.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/types/IdMot.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

// Both calls are dereferenced unchecked, so this may run only after a fixture's SetUp has asserted
// that Appli::Instance() is not null.
ContextePerso &Contexte() { return *Appli::Instance()->DonneContextePerso(); }

// Builds an old favourite's text: the fields are separated by '|' and empty ones keep their place.
// The number of fields decides how the text is read, so an empty field dropped here would change
// the form.
UniChaine Joins(std::vector<UniChaine> const &champs) { return UniChaineJoindre(UniChaine(u"|"), champs, true); }

// A real word of the French module: its written form and number.
struct MotReel {
    UniChaine graphie;
    int numero = 0;
};

// Looks the text up with the French bit alone in the language mask. Without a result the graphie
// stays empty and numero stays 0, which is what the callers assert on before they use the word.
MotReel Mot(InterfaceRovavo &lexique, char16_t const *texte)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(
        lexique.DonneMeilleurMotResultat(UniChaine(texte), 1u << static_cast<int>(eLangue::Francais)));
    if (!mot)
        return {};
    return {mot->ChaineMot(), mot->NoMot()};
}

// The criterion's text of a search of words beginning with "mais".
UniChaine TexteCritere()
{
    // An empty return means that the request has no criterion. Joined as a sixth field, an empty
    // text would turn a criterion case into the word form, which is why LesFormesDuTexte checks it
    // first.
    RequeteBibliotheque const requete(UniChaine(u"mais*"), eLangue::Francais);
    std::shared_ptr<CritereRechercheAvancee> const critere = requete.DonneCritere();
    return critere ? critere->SerialiseDansChaine() : UniChaine();
}

class AnciensFavoris : public ::testing::Test {
protected:
    // A fatal failure here keeps GoogleTest from running the test's body. Appli is tested first
    // because Contexte() goes through it.
    void SetUp() override
    {
        ASSERT_NE(Appli::Instance(), nullptr);
        lexique = InterfaceRovavo::CreeInstanceUnique(Contexte());
        ASSERT_NE(lexique, nullptr);
    }
    // Null is the answer for a text that gives no favourite; the tests read it as a refusal. The
    // lexicon is dereferenced here, so SetUp must have succeeded.
    std::shared_ptr<MotFavoriPreQ10> Lis(UniChaine const &texte) { return CreeMotFavoriPreQ10(Contexte(), texte, *lexique); }

    std::unique_ptr<InterfaceRovavo> lexique;
};

// Runs one table through Lis(): each row says whether a favourite comes out and, if so, its
// language and label. The word rows take the spelling and number of "maison" from the staged
// lexicon, so they stay right when the module's numbering changes.
TEST_F(AnciensFavoris, LesFormesDuTexte)
{
    MotReel const maison = Mot(*lexique, u"maison");
    ASSERT_FALSE(maison.graphie.EstVide()) << "the staged French module";
    UniChaine const critere = TexteCritere();
    ASSERT_FALSE(critere.EstVide());
    UniChaine const numero = UniChaine(QString::number(maison.numero));
    UniChaine const requete = RequeteBibliotheque(UniChaine(u"maison"), eLangue::Francais).SerialiseDansChaine();

    struct Cas {
        char const *nom;
        UniChaine texte;
        bool item;
        eLangue langue = eLangue::Francais;
        char16_t const *libelle = u"";
    };
    // The number of fields picks the form. Two are a request and its label, read as French; three
    // add the language as a number, and "deux" gives language 0, not a refusal. Six are a word
    // when the last is empty, found even with the wrong number -7 as long as the spelling exists;
    // with a last field they are a criterion, and the first four are not looked at. An empty text
    // and one, four or five fields give null. A final backslash has nothing to escape and stays in
    // the label.
    std::vector<Cas> const cas = {
        {"vide", UniChaine(), false},
        {"un champ", UniChaine(u"maison"), false},
        {"quatre champs", Joins({UniChaine(u"a"), UniChaine(u"b"), UniChaine(u"c"), UniChaine(u"d")}), false},
        {"cinq champs", Joins({UniChaine(u"a"), UniChaine(u"b"), UniChaine(u"c"), UniChaine(u"d"), UniChaine(u"e")}),
         false},
        // a, an escaped separator and b make the first of two fields.
        {"separateur echappe", UniChaine(u"a\\|b|Libellé"), true, eLangue::Francais, u"Libellé"},
        {"une requete et son libelle", Joins({requete, UniChaine(u"Maison")}), true, eLangue::Francais, u"Maison"},
        {"trois champs, langue 2", Joins({requete, UniChaine(u"House"), UniChaine(u"2")}), true, eLangue::Anglais,
         u"House"},
        {"langue illisible", Joins({requete, UniChaine(u"x"), UniChaine(u"deux")}), true,
         static_cast<eLangue>(0), u"x"},
        {"un mot par numero et graphie",
         Joins({maison.graphie, UniChaine(), numero, UniChaine(u"0"), UniChaine(u"Ma maison"), UniChaine()}), true,
         eLangue::Francais, u"Ma maison"},
        {"un mot par graphie seule, numero faux",
         Joins({maison.graphie, UniChaine(), UniChaine(u"-7"), UniChaine(u"0"), UniChaine(u"l"), UniChaine()}), true,
         eLangue::Francais, u"l"},
        {"un mot disparu",
         Joins({UniChaine(u"zzqxwvv"), UniChaine(), UniChaine(u"12"), UniChaine(u"0"), UniChaine(u"l"), UniChaine()}),
         false},
        {"un critere ignore les quatre premiers champs",
         Joins({UniChaine(u"zzqxwvv"), UniChaine(u"?"), UniChaine(u"?"), UniChaine(u"?"), UniChaine(u"Crit"), critere}),
         true, eLangue::Francais, u"Crit"},
        {"un critere illisible",
         Joins({UniChaine(), UniChaine(), UniChaine(), UniChaine(), UniChaine(u"l"), UniChaine(u"<<pas un critère")}),
         false},
        {"une barre oblique finale", UniChaine(u"a|b\\"), true, eLangue::Francais, u"b\\"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::shared_ptr<MotFavoriPreQ10> const mot = Lis(c.texte);
        ASSERT_EQ(mot != nullptr, c.item);
        if (!mot)
            continue;
        EXPECT_EQ(mot->langue, c.langue);
        // Index 2 gives the label stored in the text, not the word's spelling: "Ma maison" for the
        // word "maison".
        EXPECT_EQ(QString(mot->DonneTexte(2)), QString(UniChaine(c.libelle)));
        EXPECT_TRUE(mot->DonneTexte(7).EstVide());
        EXPECT_EQ(mot->entier1, 0);
        EXPECT_EQ(mot->entier3, 0);
    }

    // The word form names the engine word, with the work of its stored code.
    std::shared_ptr<MotFavoriPreQ10> const parNumero =
        Lis(Joins({maison.graphie, UniChaine(), numero, UniChaine(u"0"), UniChaine(u"Ma maison"), UniChaine()}));
    ASSERT_NE(parNumero, nullptr);
    // The request kept by the favourite is resolved again in the engine, so this checks that it
    // leads back to the same word, not just that the text was accepted.
    std::shared_ptr<InterfaceRovavo_MotResultat> const trouve = parNumero->requete.DonneMotResultat(Contexte());
    ASSERT_NE(trouve, nullptr);
    EXPECT_EQ(trouve->NoMot(), maison.numero);
    // Seven fields with a criterion: request language 0; with eight, the eighth.
    std::vector<UniChaine> champs = {UniChaine(), UniChaine(), UniChaine(), UniChaine(), UniChaine(u"c"), critere,
                                     UniChaine()};
    ASSERT_NE(Lis(Joins(champs)), nullptr);
    EXPECT_EQ(Lis(Joins(champs))->requete.DonneLangue(), static_cast<eLangue>(0));
    // The eighth field is a language number: 2 makes the request English. The criterion remains
    // the sixth field and must still be found.
    champs.push_back(UniChaine(u"2"));
    EXPECT_EQ(Lis(Joins(champs))->requete.DonneLangue(), eLangue::Anglais);
    EXPECT_NE(Lis(Joins(champs))->requete.DonneCritere(), nullptr);
}

// What the parser answers is dropped; the test asks only that no text makes it throw. It feeds 2 x
// 101 generated texts and four larger or odder ones, 206 in all.
TEST_F(AnciensFavoris, TextesHostiles)
{
    std::vector<UniChaine> textes;
    // The first text has n fields, far beyond the eight used above. The second puts n backslashes
    // before a separator, in odd and even runs; with n = 1 that separator is escaped.
    for (int n = 0; n <= 100; ++n) {
        std::vector<UniChaine> champs(static_cast<std::size_t>(n), UniChaine(u"x"));
        textes.push_back(Joins(champs));
        textes.push_back(UniChaine(QString(QStringLiteral("\\")).repeated(n) + QStringLiteral("|a|b")));
    }
    // 2^20 characters in one field, then 2^20 separators, which make 1 048 577 empty fields.
    textes.push_back(UniChaine(QString(1 << 20, QLatin1Char('a')) + QStringLiteral("|l")));
    textes.push_back(UniChaine(QString(1 << 20, QLatin1Char('|'))));
    // Six fields in the word form, with a twenty-digit number that fits no 64-bit integer and
    // letters where the other word texts have 0.
    textes.push_back(UniChaine(QStringLiteral("maison||99999999999999999999|abc|l|")));
    textes.push_back(UniChaine(QStringLiteral("||||l||\\")));
    for (UniChaine const &t : textes)
        EXPECT_NO_THROW((void)Lis(t)) << QString(t).left(40).toStdString();
}

// Two favourites with the same criterion are equal although their labels are "Un" and "Deux". The
// clone's label is compared separately, since equality would not reveal a lost one.
TEST_F(AnciensFavoris, EgalesParLeurRequeteSeule)
{
    UniChaine const critere = TexteCritere();
    auto const a = Lis(Joins({UniChaine(), UniChaine(), UniChaine(), UniChaine(), UniChaine(u"Un"), critere}));
    auto const b = Lis(Joins({UniChaine(), UniChaine(), UniChaine(), UniChaine(), UniChaine(u"Deux"), critere}));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(a->EstEgal(b));
    std::shared_ptr<IFavori> const copie = a->Clone();
    EXPECT_TRUE(copie->EstEgal(a));
    EXPECT_EQ(QString(copie->DonneTexte(2)), QStringLiteral("Un"));
    EXPECT_FALSE(a->EstEgal(nullptr));
    auto const autre = Lis(UniChaine(u"autre|l"));
    ASSERT_NE(autre, nullptr);
    EXPECT_FALSE(a->EstEgal(autre));
}

// ---- The conversion at start-up ----

// The per-user hive of an older version, written as that version left it.
void SemeVersion(char16_t const *version, char16_t const *cle, QVariant const &valeur)
{
    // The hive opened is that of the version given. The assertion below leaves only this function,
    // so the callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    PrefsGeneralesQt hive(cles_registre_quorvel::CleProduit(true, version), eModeDirect, eAccesLectureEcriture);
    ASSERT_TRUE(hive.Mets(UniChaine(QStringLiteral("favoris/") + QString(UniChaine(cle))), valeur));
}

void EffaceVersion(char16_t const *version)
{
    // Removes the whole "favoris" group, and with it every key SemeVersion wrote. Nothing is
    // asserted, as the group may not exist.
    PrefsGeneralesQt hive(cles_registre_quorvel::CleProduit(true, version), eModeDirect, eAccesLectureEcriture);
    hive.Detruit(UniChaine(u"favoris"));
}

class ConversionAuDemarrage : public ::testing::Test {
protected:
    // Starts with no old lists and empty default lists, whatever an earlier test left. The masks
    // are not reset here: each test calls OublieConversions() with the values it needs.
    void SetUp() override
    {
        ASSERT_NE(Appli::Instance(), nullptr);
        EffaceVersion(u"9.0");
        EffaceVersion(u"8.0");
        VideFavoris();
    }
    void TearDown() override
    {
        // Seeds left in place could be converted when a later test starts the program.
        EffaceVersion(u"9.0");
        EffaceVersion(u"8.0");
    }
    static void VideFavoris()
    {
        // Empties the two default lists in memory and saves explicitly, so that a restart does not
        // read the old content back. The user's own lists are left alone.
        CtrlFavoris *ctrl = DonneCtrlFavoris();
        ctrl->DonneFavorisDictionnaires()->favoris.clear();
        ctrl->DonneFavorisGuides()->favoris.clear();
        ctrl->Sauvegarde();
    }
    // The mask of both families, as a fresh installation has it.
    static void OublieConversions(int32_t mots = 0, int32_t guides = 0)
    {
        // A set bit marks a language as converted; words and guides have separate masks. They are
        // saved at once because Redemarre() makes the program read them again.
        PrefsQt *prefs = PrefsQt::Instance();
        prefs->DonnePrefsBibliotheque().languesImportees = mots;
        prefs->DonnePrefsGuides().languesImportees = guides;
        prefs->SauvegardeSection(UniChaine());
    }
    // The program stopped and started on the same folders and hives.
    static void Redemarre()
    {
        // The windows go first, then the program is torn down and set up again. Pointers to the
        // controller or the preferences taken before this are not to be used afterwards; the tests
        // fetch them again through their accessors.
        essais_correction::ProgrammeEnProcessus::FermeTout();
        essais_favoris::ProgrammeCourant()->TearDown();
        essais_favoris::ProgrammeCourant()->SetUp();
        ASSERT_NE(DonneCtrlFavoris(), nullptr);
    }
    static std::size_t NbFavoris()
    {
        CtrlFavoris *ctrl = DonneCtrlFavoris();
        return ctrl->DonneFavorisDictionnaires()->favoris.size() + ctrl->DonneFavorisGuides()->favoris.size();
    }
    static int NoArticleReel()
    {
        // 0 stands for no guide tree or no leaf, so the callers assert that the number is not 0
        // before they seed it.
        ArborescenceGuide *arbre = ArborescenceGuide::DonneArborescence(eLangue::Francais);
        if (arbre == nullptr)
            return 0;
        NoeudGuide const *feuille = arbre->DonnePremiereFeuille(Contexte());
        return feuille != nullptr ? feuille->NoArticle() : 0;
    }
};

// Two old favourite words and two guide articles (one retired since): a
// first start adds three favourites and remembers the languages, a second
// start adds nothing.
TEST_F(ConversionAuDemarrage, FavorisDesVersionsPrecedentes)
{
    int const article = NoArticleReel();
    ASSERT_NE(article, 0) << "the staged guides";
    std::unique_ptr<InterfaceRovavo> const lexique = InterfaceRovavo::CreeInstanceUnique(Contexte());
    MotReel const maison = Mot(*lexique, u"maison");
    ASSERT_NE(maison.numero, 0);
    QStringList const mots = {
        QString(Joins({maison.graphie, UniChaine(), UniChaine(QString::number(maison.numero)), UniChaine(u"0"),
                       UniChaine(u"Maison"), UniChaine()})),
        QString(Joins({UniChaine(), UniChaine(), UniChaine(), UniChaine(), UniChaine(u"Crit"), TexteCritere()})),
    };
    ASSERT_NO_FATAL_FAILURE(SemeVersion(u"9.0", u"motsFavoris2", mots));
    // Version 9 articles are stored as language, separator, number. The second number is the
    // retired article, hence one guide favourite from two entries.
    ASSERT_NO_FATAL_FAILURE(SemeVersion(u"9.0", u"reglesFavorites2",
                                        QStringList{QStringLiteral("1|%1").arg(article), QStringLiteral("1|987654")}));
    // A version 8 list is hidden by the version 9 one.
    ASSERT_NO_FATAL_FAILURE(SemeVersion(u"8.0", u"motsFavoris", QStringList{QStringLiteral("autre|l")}));
    OublieConversions();
    ASSERT_NO_FATAL_FAILURE(Redemarre());
    EXPECT_EQ(DonneCtrlFavoris()->DonneFavorisDictionnaires()->favoris.size(), 2u);
    ASSERT_EQ(DonneCtrlFavoris()->DonneFavorisGuides()->favoris.size(), 1u);
    // The headword is the lexicon's spelling, not the old label "Maison".
    EXPECT_EQ(QString(DonneCtrlFavoris()->DonneFavorisDictionnaires()->favoris.front()->DonneVedette()),
              QString(maison.graphie));
    auto const *articleFavori =
        dynamic_cast<ArticleFavori const *>(DonneCtrlFavoris()->DonneFavorisGuides()->favoris.front().get());
    ASSERT_NE(articleFavori, nullptr);
    EXPECT_EQ(articleFavori->noArticle, article);
    // Every active language is marked, English too, although only French entries were seeded: a
    // language without old favourites counts as converted.
    uint32_t const actives = Contexte().DonnePrefs().LanguesActives();
    EXPECT_EQ(static_cast<uint32_t>(PrefsQt::Instance()->DonnePrefsBibliotheque().languesImportees), actives);
    EXPECT_EQ(static_cast<uint32_t>(PrefsQt::Instance()->DonnePrefsGuides().languesImportees), actives);
    QByteArray const apres = DonneCtrlFavoris()->DonneJson();

    // The masks were kept: the next start converts nothing, even the word the
    // user removed meanwhile.
    DonneCtrlFavoris()->DonneFavorisDictionnaires()->favoris.pop_back();
    DonneCtrlFavoris()->Sauvegarde();
    ASSERT_NO_FATAL_FAILURE(Redemarre());
    // One word and one article remain. Had the conversion run again, the removed word would be
    // back and the count would be 3.
    EXPECT_EQ(NbFavoris(), 2u);
    EXPECT_NE(DonneCtrlFavoris()->DonneJson(), apres);
}

TEST_F(ConversionAuDemarrage, LaVersion8QuandLaVersion9EstVide)
{
    int const article = NoArticleReel();
    ASSERT_NE(article, 0);
    // Version 8 articles are bare numbers without a language, and the keys have no final 2. The
    // favourite made from one is expected in French.
    ASSERT_NO_FATAL_FAILURE(SemeVersion(u"8.0", u"reglesFavorites",
                                        QStringList{QString::number(article), QStringLiteral("987654")}));
    ASSERT_NO_FATAL_FAILURE(SemeVersion(u"8.0", u"motsFavoris",
                                        QStringList{QString(Joins({UniChaine(), UniChaine(), UniChaine(), UniChaine(),
                                                                   UniChaine(u"Crit"), TexteCritere()}))}));
    OublieConversions();
    ASSERT_NO_FATAL_FAILURE(Redemarre());
    EXPECT_EQ(DonneCtrlFavoris()->DonneFavorisDictionnaires()->favoris.size(), 1u);
    ASSERT_EQ(DonneCtrlFavoris()->DonneFavorisGuides()->favoris.size(), 1u);
    EXPECT_EQ(DonneCtrlFavoris()->DonneFavorisGuides()->favoris.front()->langue, eLangue::Francais);
}

// Without older settings the conversion still runs once and remembers the
// languages; the answer says it ran, so the file is written once more.
TEST_F(ConversionAuDemarrage, SansAnciensReglages)
{
    CtrlFavoris &ctrl = *DonneCtrlFavoris();
    PrefsQt &prefs = *PrefsQt::Instance();
    OublieConversions();
    // True means that a conversion ran, not that it found anything. This call marks the languages,
    // which is why the second one answers false.
    EXPECT_TRUE(ImporteAnciensFavoris(ctrl, Contexte(), prefs));
    EXPECT_EQ(NbFavoris(), 0u);
    EXPECT_FALSE(ImporteAnciensFavoris(ctrl, Contexte(), prefs));
    // One family left to do is enough for the answer.
    OublieConversions(static_cast<int32_t>(Contexte().DonnePrefs().LanguesActives()), 0);
    // The words' mask is full and the guides' is 0: the word half has nothing to do, while the
    // whole still answers true because of the guides.
    EXPECT_FALSE(ImporteAnciensMotsFavoris(ctrl, Contexte(), prefs));
    EXPECT_TRUE(ImporteAnciensFavoris(ctrl, Contexte(), prefs));
}

// A language of the mask no longer active does not bring the conversion
// back (the favourites the user removed stay removed); a language active for
// the first time is converted alone, once.
TEST_F(ConversionAuDemarrage, UneLangueConvertieUneSeuleFois)
{
    CtrlFavoris &ctrl = *DonneCtrlFavoris();
    PrefsQt &prefs = *PrefsQt::Instance();
    uint32_t const actives = Contexte().DonnePrefs().LanguesActives();
    uint32_t const francais = 1u << static_cast<int>(eLangue::Francais);
    uint32_t const anglais = 1u << static_cast<int>(eLangue::Anglais);
    ASSERT_EQ(actives & (francais | anglais), francais | anglais) << "both staged languages are active";
    std::vector<UniChaine> const requeteAnglaise = {
        RequeteBibliotheque(UniChaine(u"hous*"), eLangue::Anglais).SerialiseDansChaine(), UniChaine(u"House"),
        UniChaine(u"2")};
    std::vector<UniChaine> const requeteFrancaise = {
        RequeteBibliotheque(UniChaine(u"mais*"), eLangue::Francais).SerialiseDansChaine(), UniChaine(u"Maison"),
        UniChaine(u"1")};
    // Both languages are in one list, so converting English alone later means that the entries are
    // filtered by their language.
    ASSERT_NO_FATAL_FAILURE(
        SemeVersion(u"9.0", u"motsFavoris2", QStringList{QString(Joins(requeteFrancaise)), QString(Joins(requeteAnglaise))}));

    // Every active language and another one were converted, the other is
    // not active now: nothing runs.
    OublieConversions(static_cast<int32_t>(actives | (1u << 5)), static_cast<int32_t>(actives | (1u << 5)));
    // The masks hold every active bit plus bit 5. No active language is missing, so a mask that
    // merely differs from the active one must not start a conversion.
    EXPECT_FALSE(ImporteAnciensFavoris(ctrl, Contexte(), prefs));
    EXPECT_EQ(NbFavoris(), 0u);
    // English is active for the first time: only its favourite is converted.
    OublieConversions(static_cast<int32_t>(francais), static_cast<int32_t>(actives));
    // The words' mask has French alone and the guides' is full, so English words are the only work
    // left; the French entry must stay out.
    EXPECT_TRUE(ImporteAnciensFavoris(ctrl, Contexte(), prefs));
    ASSERT_EQ(ctrl.DonneFavorisDictionnaires()->favoris.size(), 1u);
    EXPECT_EQ(ctrl.DonneFavorisDictionnaires()->favoris.front()->langue, eLangue::Anglais);
    // The languages converted now are added to the bits already set.
    EXPECT_EQ(static_cast<uint32_t>(prefs.DonnePrefsBibliotheque().languesImportees), francais | actives);
    // Removed by the user, it does not come back.
    ctrl.DonneFavorisDictionnaires()->favoris.clear();
    EXPECT_FALSE(ImporteAnciensFavoris(ctrl, Contexte(), prefs));
    EXPECT_EQ(NbFavoris(), 0u);
}

} // namespace
