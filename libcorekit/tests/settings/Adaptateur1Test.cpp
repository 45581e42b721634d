#include "libcorekit/settings/Adaptateur1.h"

#include <cstring>
#include <set>
#include <type_traits>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/foundation/ListeTDePtr.h"
#include "libcorekit/foundation/Objet.h"
#include "libcorekit/foundation/TableHacheDePtr.h"

namespace {

static_assert(!std::is_copy_constructible_v<Adaptateur1>);
static_assert(!std::is_copy_assignable_v<Adaptateur1>, "two owners of one set of children would delete them twice");

// A native record with one member of every kind.
struct Fiche {
    bool drapeaux[34] = {};
    int32_t entier = 0;
    UniChaine texte;
    uint8_t octet = 0;
    int16_t court = 0;
    int64_t grand = 0;
    char tampon[8] = {};
    nbk::ListeTDePtr liste;    // of UniChaine
    nbk::TableHacheDePtr table; // UniChaine -> ObjetNumerique
    nbk::ObjetNumerique numero;
    std::set<int32_t> ensemble;
    std::vector<int32_t> vecteur;

    Fiche() = default;
    Fiche(Fiche const &) = delete;
    ~Fiche()
    {
        liste.VideEtTueObjets();
        table.VideEtTueObjets();
    }
};

// The tree of a record, built on an example instance.
std::unique_ptr<Adaptateur1> ArbreDe(Fiche &f)
{
    auto racine = std::make_unique<Adaptateur1>(u"fiche", &f, eTypeGroupe, 0, 0);
    racine->AjouteElement(new Adaptateur1(u"drapeaux", f.drapeaux, eTypeBooleen, 0, 34));
    racine->AjouteElement(new Adaptateur1(u"entier", &f.entier, eTypeEntier, 4, 0));
    racine->AjouteElement(new Adaptateur1(u"texte", &f.texte, eTypeUniChaine, 0, 0));
    auto *nombres = new Adaptateur1(u"nombres");
    nombres->AjouteElement(new Adaptateur1(u"octet", &f.octet, eTypeEntier, 1, 0));
    nombres->AjouteElement(new Adaptateur1(u"court", &f.court, eTypeEntier, 2, 0));
    nombres->AjouteElement(new Adaptateur1(u"grand", &f.grand, eTypeEntier, 8, 0));
    racine->AjouteElement(nombres);
    racine->AjouteElement(new Adaptateur1(u"tampon", f.tampon, eTypeChaineC, sizeof f.tampon, 0));
    racine->AjouteElement(
        new Adaptateur1(u"liste", &f.liste, new Adaptateur1(u"", nullptr, eTypeUniChaine, 0, 0)));
    auto *table = new Adaptateur1(u"table", &f.table, eTypeTableHache, 0, 0);
    table->AjouteElement(new Adaptateur1(u"", nullptr, eTypeUniChaine, 0, 0));
    table->AjouteElement(new Adaptateur1(u"", nullptr, eTypeObjetNumerique, 0, 0));
    racine->AjouteElement(table);
    racine->AjouteElement(new Adaptateur1(u"numero", &f.numero, eTypeObjetNumerique, 0, 0));
    racine->AjouteElement(new Adaptateur1(u"ensemble", &f.ensemble, eTypeEnsembleEntiers, 0, 0));
    racine->AjouteElement(new Adaptateur1(u"vecteur", &f.vecteur, eTypeVecteurEntiers, 0, 0));
    return racine;
}

void Remplis(Fiche &f)
{
    for (int i = 0; i < 34; ++i)
        f.drapeaux[i] = i % 3 == 0;
    f.entier = -123456;
    f.texte = UniChaine(u"Élève « à »");
    f.octet = 200;
    f.court = -1;
    f.grand = -5000000000LL;
    std::strcpy(f.tampon, "abcdefg");
    f.liste.Ajoute(new UniChaine(u"un"));
    f.liste.Ajoute(new UniChaine(u"deux"));
    f.table.Insere(new UniChaine(u"a"), new nbk::ObjetNumerique(1));
    f.table.Insere(new UniChaine(u"b"), new nbk::ObjetNumerique(1));
    f.numero.MetsVal(42);
    f.ensemble = {9, 3, 3, 7};
    f.vecteur = {5, -5, 5};
}

void ExpectMemes(Fiche const &a, Fiche const &b)
{
    for (int i = 0; i < 34; ++i)
        EXPECT_EQ(a.drapeaux[i], b.drapeaux[i]) << i;
    EXPECT_EQ(a.entier, b.entier);
    EXPECT_EQ(a.texte, b.texte);
    EXPECT_EQ(a.octet, b.octet);
    EXPECT_EQ(a.court, b.court);
    EXPECT_EQ(a.grand, b.grand);
    EXPECT_STREQ(a.tampon, b.tampon);
    ASSERT_EQ(a.liste.Taille(), b.liste.Taille());
    for (uint64_t i = 0; i < a.liste.Taille(); ++i)
        EXPECT_EQ(*static_cast<UniChaine *>(a.liste[i]), *static_cast<UniChaine *>(b.liste[i]));
    EXPECT_EQ(a.table.Taille(), b.table.Taille());
    EXPECT_EQ(a.numero.DonneVal(), b.numero.DonneVal());
    EXPECT_EQ(a.ensemble, b.ensemble);
    EXPECT_EQ(a.vecteur, b.vecteur);
}

TEST(Adaptateur1, TreeShapeAndSearch)
{
    bool drapeaux[34] = {};
    int32_t entier = 0;
    UniChaine texte;
    Adaptateur1 racine(u"r");
    EXPECT_EQ(racine.PremierElement(), nullptr);
    EXPECT_EQ(racine.DernierElement(), nullptr);
    auto *premier = new Adaptateur1(u"d", drapeaux, eTypeBooleen, 0, 34);
    auto *dernier = new Adaptateur1(u"t", &texte, eTypeUniChaine, 0, 0);
    racine.AjouteElement(premier);
    racine.AjouteElement(new Adaptateur1(u"e", &entier, eTypeEntier, 4, 0));
    racine.AjouteElement(dernier);
    EXPECT_EQ(racine.PremierElement(), premier);
    EXPECT_EQ(racine.DernierElement(), dernier);

    // Depth first, this node first: a key held twice finds the first in that order.
    auto *groupe = new Adaptateur1(u"g");
    auto *profond = new Adaptateur1(u"x", &entier, eTypeEntier, 4, 0);
    groupe->AjouteElement(profond);
    racine.AjouteElement(groupe);
    racine.AjouteElement(new Adaptateur1(u"x", &entier, eTypeEntier, 4, 0));
    EXPECT_EQ(racine.Trouve(u"r"), &racine);
    EXPECT_EQ(racine.Trouve(u"x"), profond);
    EXPECT_EQ(racine.Trouve(u"absent"), nullptr);
}

TEST(Adaptateur1, GroupKeysAndBackAgain)
{
    bool a = true, b = false;
    Adaptateur1 g(u"g");
    g.AjouteElement(new Adaptateur1(u"a", &a, eTypeBooleen, 1, 0));
    g.AjouteElement(new Adaptateur1(u"b", &b, eTypeBooleen, 1, 0));
    PrefsGeneralesQt prefs = g.InterneVersNatif(nullptr);
    EXPECT_TRUE(prefs.Existe(u"g/a"));
    EXPECT_TRUE(prefs.Existe(u"g/b"));
    EXPECT_EQ(prefs.Donne(u"g/a"), QVariant(true));
    a = false;
    b = true;
    ASSERT_TRUE(g.NatifVersInterne(prefs, nullptr));
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
}

TEST(Adaptateur1, OneTreeConvertsEveryInstanceOfTheRecord)
{
    Fiche exemple;
    auto arbre = ArbreDe(exemple);
    Fiche source;
    Remplis(source);
    PrefsGeneralesQt prefs = arbre->InterneVersNatif(&source);
    EXPECT_EQ(prefs.Donne(u"fiche/entier"), QVariant(-123456));
    EXPECT_EQ(prefs.Donne(u"fiche/nombres/octet"), QVariant(200)) << "one byte is unsigned";
    EXPECT_EQ(prefs.Donne(u"fiche/nombres/court"), QVariant(-1)) << "two bytes are signed";
    EXPECT_EQ(prefs.Donne(u"fiche/nombres/grand"), QVariant(qlonglong(-5000000000LL)));
    EXPECT_EQ(prefs.Donne(u"fiche/drapeaux").toList().size(), 34);
    EXPECT_EQ(prefs.Donne(u"fiche/ensemble"), QVariant(QVariantList{3, 7, 9}));
    QVariantHash const hache = prefs.Donne(u"fiche/table").toHash();
    EXPECT_EQ(hache.value("a"), QVariant(1));
    EXPECT_EQ(hache.value("b"), QVariant(1));
    EXPECT_TRUE(exemple.texte.EstVide()) << "the example instance is not read";

    Fiche cible;
    ASSERT_TRUE(arbre->NatifVersInterne(prefs, &cible));
    ExpectMemes(source, cible);
    EXPECT_TRUE(exemple.texte.EstVide()) << "nor written";
    // Two keys with equal values both come back.
    int trouves = 0;
    for (auto const &e : cible.table) {
        UniChaine const &cle = *static_cast<UniChaine *>(e.first);
        EXPECT_TRUE(cle == UniChaine(u"a") || cle == UniChaine(u"b"));
        EXPECT_EQ(static_cast<nbk::ObjetNumerique *>(e.second)->DonneVal(), 1);
        ++trouves;
    }
    EXPECT_EQ(trouves, 2);

    // Reading again replaces the containers' content, deleting the old objects.
    ASSERT_TRUE(arbre->NatifVersInterne(prefs, &cible));
    EXPECT_EQ(cible.liste.Taille(), 2u);
    EXPECT_EQ(cible.table.Taille(), 2u);
}

TEST(Adaptateur1, RecordsGoThroughAnIniStore)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    UniChaine const fichier(dossier.filePath("prefs.ini"));
    Fiche exemple;
    auto arbre = ArbreDe(exemple);
    Fiche source;
    Remplis(source);
    {
        PrefsGeneralesQt magasin(fichier, eModeAdaptateurs, eAccesLectureEcriture, QSettings::IniFormat);
        magasin.Insere(arbre->InterneVersNatif(&source), UniChaine());
        ASSERT_TRUE(magasin.Ecris());
        magasin.Sync();
    }
    PrefsGeneralesQt relu(fichier, eModeAdaptateurs, eAccesLecture, QSettings::IniFormat);
    ASSERT_TRUE(relu.Lis());
    Fiche cible;
    ASSERT_TRUE(arbre->NatifVersInterne(relu, &cible));
    ExpectMemes(source, cible);
}

struct CasEntier {
    char const *nom;
    int32_t octets;
    QVariant lu;
    int64_t attendu;
};

TEST(Adaptateur1, IntegersAreCutToTheirWidth)
{
    CasEntier const cas[] = {
        {"court_70000", 2, QVariant(70000), static_cast<int16_t>(70000)},
        {"octet_moins_un", 1, QVariant(-1), 255},
        {"entier", 4, QVariant(-7), -7},
        {"grand_signe", 8, QVariant(qlonglong(-5)), -5},
        {"grand_texte", 8, QVariant(QStringLiteral("-5")), -5},
        {"largeur_inconnue", 3, QVariant(9), 0},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        int64_t variable = 0;
        Adaptateur1 a(u"n", &variable, eTypeEntier, c.octets, 0);
        PrefsGeneralesQt prefs(UniChaine(), eModeAdaptateurs, eAccesLectureEcriture);
        prefs.Mets(u"n", c.lu);
        ASSERT_TRUE(a.NatifVersInterne(prefs, nullptr));
        int64_t attendu = 0;
        std::memcpy(&attendu, &c.attendu, c.octets == 3 ? 0 : static_cast<std::size_t>(c.octets));
        EXPECT_EQ(variable, attendu);
    }
    int16_t court = -1;
    EXPECT_EQ(Adaptateur1(u"c", &court, eTypeEntier, 2, 0).InterneVersNatif(nullptr).Donne(u"c"), QVariant(-1));
    int32_t bizarre = 5;
    EXPECT_EQ(Adaptateur1(u"b", &bizarre, eTypeEntier, 3, 0).InterneVersNatif(nullptr).Donne(u"b"), QVariant(0));
}

TEST(Adaptateur1, CharacterBuffers)
{
    struct Cas {
        char const *nom;
        QVariant lu;
        bool reussit;
        char const *attendu;
    } const cas[] = {
        {"coupe_a_sept", QVariant(QStringLiteral("abcdefghij")), true, "abcdefg"},
        {"court", QVariant(QStringLiteral("ab")), true, "ab"},
        {"absent_vide", QVariant(), true, ""},
        {"pas_une_chaine", QVariant(12), false, "ancien"},
        // A cut never leaves half a character.
        {"accent_coupe", QVariant(QStringLiteral("abcdefé")), true, "abcdef"},
        {"accent_tient", QVariant(QStringLiteral("abcdeéz")), true, "abcde\xC3\xA9"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        char tampon[8];
        std::strcpy(tampon, "ancien");
        Adaptateur1 a(u"t", tampon, eTypeChaineC, 8, 0);
        PrefsGeneralesQt prefs(UniChaine(), eModeAdaptateurs, eAccesLectureEcriture);
        if (c.lu.isValid())
            prefs.Mets(u"t", c.lu);
        EXPECT_EQ(a.NatifVersInterne(prefs, nullptr), c.reussit);
        EXPECT_STREQ(tampon, c.attendu);
    }
    // An unterminated buffer is read up to its size only.
    char plein[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(Adaptateur1(u"p", plein, eTypeChaineC, 4, 0).InterneVersNatif(nullptr).Donne(u"p"),
              QVariant(QStringLiteral("abcd")));
}

TEST(Adaptateur1, MissingValuesAndMismatches)
{
    int32_t tableau[3] = {1, 2, 3};
    Adaptateur1 a(u"a", tableau, eTypeEntier, 4, 3);
    PrefsGeneralesQt prefs(UniChaine(), eModeAdaptateurs, eAccesLectureEcriture);
    EXPECT_FALSE(a.NatifVersInterne(prefs, nullptr)) << "a missing array is a failure";
    prefs.Mets(u"a", QVariantList{7, 8});
    EXPECT_FALSE(a.NatifVersInterne(prefs, nullptr));
    EXPECT_EQ(tableau[0], 1) << "a list of the wrong length changes nothing";
    prefs.Mets(u"a", QVariantList{7, 8, 9});
    EXPECT_TRUE(a.NatifVersInterne(prefs, nullptr));
    EXPECT_EQ(tableau[2], 9);

    // A missing single value keeps the variable.
    UniChaine texte(u"garde");
    bool drapeau = true;
    Adaptateur1 g(u"g");
    g.AjouteElement(new Adaptateur1(u"t", &texte, eTypeUniChaine, 0, 0));
    g.AjouteElement(new Adaptateur1(u"d", &drapeau, eTypeBooleen, 1, 0));
    PrefsGeneralesQt vide(UniChaine(), eModeAdaptateurs, eAccesLectureEcriture);
    EXPECT_TRUE(g.NatifVersInterne(vide, nullptr));
    EXPECT_EQ(texte, UniChaine(u"garde"));
    EXPECT_TRUE(drapeau);

    // A group answers for its last child: first fails, last succeeds.
    PrefsGeneralesQt mixte(UniChaine(), eModeAdaptateurs, eAccesLectureEcriture);
    mixte.Mets(u"g/t", QVariant(5));
    mixte.Mets(u"g/d", QVariant(false));
    EXPECT_TRUE(g.NatifVersInterne(mixte, nullptr));
    EXPECT_EQ(texte, UniChaine(u"garde")) << "a number is no text";
    EXPECT_FALSE(drapeau);
    mixte.Mets(u"g/d", QVariant(QVariantList{1}));
    EXPECT_FALSE(g.NatifVersInterne(mixte, nullptr)) << "a list is no boolean";
}

TEST(Adaptateur1, ListsAndNumberCollections)
{
    nbk::ListeTDePtr liste;
    Adaptateur1 a(u"l", &liste, new Adaptateur1(u"", nullptr, eTypeUniChaine, 0, 0));
    PrefsGeneralesQt prefs(UniChaine(), eModeAdaptateurs, eAccesLectureEcriture);
    prefs.Mets(u"l", QVariant(QStringLiteral("seule")));
    ASSERT_TRUE(a.NatifVersInterne(prefs, nullptr)) << "a single string is a list of one";
    ASSERT_EQ(liste.Taille(), 1u);
    EXPECT_EQ(*static_cast<UniChaine *>(liste[0]), UniChaine(u"seule"));

    // The first element that fails stops the conversion; those before it stay.
    prefs.Mets(u"l", QVariantList{QStringLiteral("x"), 3, QStringLiteral("y")});
    EXPECT_FALSE(a.NatifVersInterne(prefs, nullptr));
    ASSERT_EQ(liste.Taille(), 1u);
    EXPECT_EQ(*static_cast<UniChaine *>(liste[0]), UniChaine(u"x"));

    // Invalid elements become empty objects.
    prefs.Mets(u"l", QVariantList{QVariant(), QStringLiteral("z")});
    EXPECT_TRUE(a.NatifVersInterne(prefs, nullptr));
    ASSERT_EQ(liste.Taille(), 2u);
    EXPECT_TRUE(static_cast<UniChaine *>(liste[0])->EstVide());
    prefs.Mets(u"l", QVariant(5));
    EXPECT_FALSE(a.NatifVersInterne(prefs, nullptr)) << "a number is no list";
    liste.VideEtTueObjets();

    // Lists of lists of numbers.
    nbk::ListeTDePtr lignes;
    Adaptateur1 b(u"m", &lignes,
                  new Adaptateur1(u"", nullptr, new Adaptateur1(u"", nullptr, eTypeObjetNumerique, 0, 0)));
    prefs.Mets(u"m", QVariantList{QVariantList{1, 2}, QVariantList{3}});
    ASSERT_TRUE(b.NatifVersInterne(prefs, nullptr));
    EXPECT_EQ(b.InterneVersNatif(nullptr).Donne(u"m"), QVariant(QVariantList{QVariantList{1, 2}, QVariantList{3}}));
    lignes.VideEtTueObjets();

    struct Cas {
        char const *nom;
        QVariant lu;
        std::vector<int32_t> vecteur;
        std::set<int32_t> ensemble;
    } const cas[] = {
        {"liste", QVariantList{4, 4, 1}, {4, 4, 1}, {1, 4}},
        {"texte_de_liste", QVariant(QStringList{"2", "1"}), {2, 1}, {1, 2}},
        {"un_seul_nombre", QVariant(6), {6}, {6}},
        {"zero_seul", QVariant(0), {}, {}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<int32_t> vecteur{99};
        std::set<int32_t> ensemble{99};
        Adaptateur1 g(u"");
        g.AjouteElement(new Adaptateur1(u"v", &vecteur, eTypeVecteurEntiers, 0, 0));
        g.AjouteElement(new Adaptateur1(u"e", &ensemble, eTypeEnsembleEntiers, 0, 0));
        PrefsGeneralesQt p(UniChaine(), eModeAdaptateurs, eAccesLectureEcriture);
        p.Mets(u"v", c.lu);
        p.Mets(u"e", c.lu);
        EXPECT_TRUE(g.NatifVersInterne(p, nullptr));
        EXPECT_EQ(vecteur, c.vecteur);
        EXPECT_EQ(ensemble, c.ensemble);
    }
}

TEST(Adaptateur1, TablesGrowWhileRead)
{
    nbk::TableHacheDePtr table;
    Adaptateur1 t(u"t", &table, eTypeTableHache, 0, 0);
    t.AjouteElement(new Adaptateur1(u"", nullptr, eTypeUniChaine, 0, 0));
    t.AjouteElement(new Adaptateur1(u"", nullptr, eTypeObjetNumerique, 0, 0));
    QVariantHash hache;
    for (int i = 0; i < 200; ++i)
        hache.insert(QStringLiteral("k%1").arg(i), i);
    PrefsGeneralesQt prefs(UniChaine(), eModeAdaptateurs, eAccesLectureEcriture);
    prefs.Mets(u"t", hache);
    ASSERT_TRUE(t.NatifVersInterne(prefs, nullptr));
    EXPECT_EQ(table.Taille(), 200u);
    EXPECT_EQ(table.NombreCases(), 457u) << "113, then 227, then 457 slots";
    EXPECT_EQ(t.InterneVersNatif(nullptr).Donne(u"t").toHash(), hache);
    // Something that is no table empties it.
    prefs.Mets(u"t", QVariant(3));
    EXPECT_TRUE(t.NatifVersInterne(prefs, nullptr));
    EXPECT_EQ(table.Taille(), 0u);
}

TEST(Adaptateur1, AnyNonZeroByteOfAFlagIsTrue)
{
    unsigned char octets[3] = {0, 1, 0x7F};
    Adaptateur1 a(u"d", octets, eTypeBooleen, 0, 3);
    EXPECT_EQ(a.InterneVersNatif(nullptr).Donne(u"d"), QVariant(QVariantList{false, true, true}));
}

TEST(Adaptateur1, DeletingTheRootDeletesEveryNodeOnce)
{
    // Run under the address sanitizer: a node deleted twice or never shows there.
    auto racine = std::make_unique<Adaptateur1>(u"r");
    Adaptateur1 *courant = racine.get();
    for (int i = 0; i < 50; ++i) {
        auto *enfant = new Adaptateur1(UniChaine(QString::number(i)));
        courant->AjouteElement(enfant);
        courant->AjouteElement(new Adaptateur1(u"feuille", nullptr, eTypeEntier, 4, 0));
        courant = enfant;
    }
    EXPECT_NE(racine->Trouve(u"49"), nullptr);
    racine.reset();
}

} // namespace
