// The favourite prisms of the corrector on the staged modules' real prisms,
// through the program's preference store on the test hive: the first start,
// the lists of older versions written into the hive with a plain QSettings
// and carried over once into the current form, damaged stored values, the
// one list per mode that positions index (an identifier this installation
// does not know keeps its place), the rephrasing list judged by what it names
// rather than by its length, a restart of the store between two controllers,
// and which prisms are offered.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QSettings>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Lists are stored and compared by this text identifier rather than by pointer. The prism must not
// be null, as it is dereferenced at once.
QString Id(Filtre const *prisme) { return QString(UniChaine(prisme->DonneIdUnique())); }

// The product's group of the user hive, where the store keeps its values.
QString GroupeAdaptateurs()
{
    // The preference file already stands for the user hive, so the key loses everything up to and
    // including its first slash. Without a slash indexOf gives -1, the count becomes 0 and the key
    // stays whole.
    QString chemin = QString(EnvironnementConnexion::DonneCleProduit(true));
    chemin.remove(0, chemin.indexOf(QLatin1Char('/')) + 1);
    return chemin + QStringLiteral("/Adaptateurs/");
}

// The path is asked for at each use instead of being kept, so readers and writers below address
// the file the registry layer names at that moment.
QString FichierRuche() { return nbk::registre::FichierRuche(nbk::registre::kRucheUtilisateur); }

// A list of texts as the registry layer stores it.
QString CodeListe(QStringList const &liste)
{
    // Percent-encoding turns commas and colons inside a text into escapes, so the separators stay
    // unambiguous: {"a,b", "c"} becomes "msz:2:a%2Cb,c". An empty list gives "msz:0:", while a
    // list of one empty text gives "msz:1:".
    QStringList codes;
    for (QString const &t : liste)
        codes << QString::fromLatin1(QUrl::toPercentEncoding(t));
    return QStringLiteral("msz:") + QString::number(liste.size()) + u':' + codes.join(u',');
}

// Writes straight into the file, past the preference store. A store created earlier may not see
// the value, so the tests release it and create it again before a controller reads the key.
void EcrisRuche(QString const &cle, QVariant const &valeur)
{
    QSettings ruche(FichierRuche(), QSettings::IniFormat);
    ruche.setValue(GroupeAdaptateurs() + cle, valeur);
    ruche.sync();
}

// A missing key gives an invalid QVariant, which the first-start test uses to tell "never written"
// from "written empty".
QVariant LisRuche(QString const &cle)
{
    QSettings ruche(FichierRuche(), QSettings::IniFormat);
    return ruche.value(GroupeAdaptateurs() + cle);
}

// The stored list of texts as the registry layer reads it back.
QStringList LisListeRuche(QString const &cle)
{
    // A value without the list tag reads as an empty list, so a comparison with a non-empty
    // expected list fails instead of passing on a value of another type.
    QString const texte = LisRuche(cle).toString();
    if (!texte.startsWith(QStringLiteral("msz:")))
        return {};
    QString const reste = texte.mid(4);
    qsizetype const deuxPoints = reste.indexOf(u':');
    // The count must be looked at before splitting: "msz:0:" has nothing after its second colon,
    // and split would turn that into one empty text. Beyond this test for zero the count is not
    // compared with the number of items found.
    if (reste.left(deuxPoints).toInt() == 0)
        return {};
    QStringList liste;
    for (QString const &c : reste.mid(deuxPoints + 1).split(u','))
        liste << QUrl::fromPercentEncoding(c.toLatin1());
    return liste;
}

// Uses the identifier stored in the entry and not the prism, because an entry whose identifier is
// unknown here has a null prism and must still show up in the comparison.
QStringList Ids(std::vector<CtrlCorrecteur::PrismeFavori> const &favoris)
{
    QStringList ids;
    for (auto const &f : favoris)
        ids << QString(f.id);
    return ids;
}

// For lists of real prisms, such as the buttons; each pointer is dereferenced, so none may be
// null.
QStringList Ids(std::vector<Filtre const *> const &prismes)
{
    QStringList ids;
    for (Filtre const *p : prismes)
        ids << Id(p);
    return ids;
}

// The order counts, since lists are compared element by element. The migration cases also extend
// this list at its end to describe what an older list adds to the defaults.
QStringList const kDefautsCorrection{
    QStringLiteral("Correction_Langue & Typogr."), QStringLiteral("Correction_Langue"),
    QStringLiteral("Correction_Typographie"),       QStringLiteral("Correction_Style"),
    QStringLiteral("Correction_Vigimel!"),          QStringLiteral("Révision"),
    QStringLiteral("Statistiques"),                 QStringLiteral("Inspection")};
// The order counts here too, because tests address entries by position: entry 4 is the one that
// FiltreReformulationRaccourcir names, and mid(0, 4) is the list without it.
QStringList const kDefautsReformulation{QStringLiteral("Reformulation_Réécrire"), QStringLiteral("Reformulation_Retoucher"),
                                        QStringLiteral("Reformulation_Épicéniser"), QStringLiteral("Reformulation_Modérer"),
                                        QStringLiteral("Reformulation_Raccourcir")};

// Each test works with one store and at most one controller. The controller goes first and the
// store second wherever both are released, and the hive is edited by hand before the store that
// should read it is created.
class FavorisPrismes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Contexte() is dereferenced later by Ouvre, so a failed engine start must stop the test
        // here.
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        // Every default prism is one of this installation: the tables below
        // rely on it.
        for (QString const &id : kDefautsCorrection + kDefautsReformulation)
            ASSERT_NE(Prisme::FiltreAvecIdUnique(UniChaine(id)), nullptr) << id.toStdString();
        // A store left over from earlier is released before the hive is cleaned. Releasing it
        // writes out its values, which is what RedemarreStockage relies on, and doing so
        // afterwards could bring back the keys removed below.
        if (PrefsQt::InstanceSiExiste() != nullptr)
            PrefsQt::LibereInstance();
        {
            QSettings ruche(FichierRuche(), QSettings::IniFormat);
            // QSettings removes a group together with all keys below it, so one call clears the
            // current lists and the older forms kept under "favoris". The oldest form lives in a
            // group of its own.
            ruche.remove(GroupeAdaptateurs() + QStringLiteral("favoris"));
            ruche.remove(GroupeAdaptateurs() + QStringLiteral("reglesFavorites"));
            ruche.sync();
        }
        // Created last, so that it starts from the cleaned file.
        ASSERT_NE(PrefsQt::Cree(MoteurCorrecteur::Contexte()), nullptr);
    }
    void TearDown() override
    {
        // A test that never called Ouvre arrives here with an empty pointer, as does the first
        // Ouvre of a test, so the helper has to accept one.
        soutien_quorvel::DetruisCorrecteur(ctrl);
        if (PrefsQt::InstanceSiExiste() != nullptr)
            PrefsQt::LibereInstance();
    }

    // The store written out and made again from the hive, as at a restart.
    void RedemarreStockage()
    {
        // The controller is destroyed while the store still exists, so anything it stores at its
        // end lands in the store before that is released. Afterwards ctrl is empty, and Ouvre must
        // run before it is used again.
        soutien_quorvel::DetruisCorrecteur(ctrl);
        PrefsQt::LibereInstance();
        ASSERT_NE(PrefsQt::Cree(MoteurCorrecteur::Contexte()), nullptr);
    }
    void Ouvre()
    {
        // The old controller is destroyed before the new one is built on the same window, so two
        // never share it.
        soutien_quorvel::DetruisCorrecteur(ctrl);
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
    }
    // The current prism decides which list the add, remove, move and index calls address. The
    // field is set directly, so the tests change mode without any other work of the controller. A
    // new controller needs it set again.
    void ModeReformulation() { ctrl->prismeCourant = Prisme::FiltreReformulationReecrire(); }
    void ModeCorrection() { ctrl->prismeCourant = Prisme::FiltreCorrLing(); }

    // What a controller's lists must hold whatever it read: the language
    // prisms in front, no identifier twice, only real prisms in the buttons,
    // in the same order as their entries.
    static void VerifieInvariants(CtrlCorrecteur const &c)
    {
        // The assertion leaves this function, not the calling test, which goes on with its next
        // step after a failure here.
        QStringList const ids = Ids(c.favorisCorrection);
        ASSERT_GE(ids.size(), 2);
        // Presence is checked, not position: a stored list may name a language prism late, as in
        // {lt, style, "Rien", revision, ling}, and that place is kept.
        EXPECT_TRUE(ids.contains(Id(Prisme::FiltreCorrLing())));
        EXPECT_TRUE(ids.contains(Id(Prisme::FiltreCorrLangueEtTypographie())));
        // A set drops repeated values, so equal sizes mean that each identifier occurs once.
        EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()) << "an identifier twice";
        std::vector<Filtre const *> attendus;
        // Rebuilds the expected buttons from the entries by skipping those without a prism: {ling,
        // lt, unknown, style} must give the buttons {ling, lt, style}. Comparing whole vectors
        // checks the order as well as the content.
        for (auto const &f : c.favorisCorrection) {
            EXPECT_FALSE(f.id.EstVide());
            if (f.prisme != nullptr) {
                EXPECT_EQ(Id(f.prisme), QString(f.id));
                EXPECT_TRUE(f.prisme->DonneId().EstValide());
                attendus.push_back(f.prisme);
            }
        }
        EXPECT_EQ(c.prismesFavoris, attendus);
    }

    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

// ---- First start and the current form ----

TEST_F(FavorisPrismes, PremierDemarrageEcritLesDefautsAussitot)
{
    // Proves that SetUp left nothing behind, without which the defaults found below would say
    // nothing about a first start.
    EXPECT_FALSE(LisRuche(QStringLiteral("favoris/filtresFavoris4")).isValid());
    Ouvre();
    EXPECT_EQ(Ids(ctrl->favorisCorrection), kDefautsCorrection);
    EXPECT_EQ(Ids(ctrl->prismesFavoris), kDefautsCorrection);
    // One rephrasing prism needs French. Its entry is in the list either way, but it gets a button
    // only when that language is active, hence five entries with five or four buttons.
    bool const francais = MoteurCorrecteur::Contexte()->DonnePrefs().LangueEstActive(eLangue::Francais);
    EXPECT_EQ(Ids(ctrl->favorisReformulation), kDefautsReformulation);
    EXPECT_EQ(ctrl->prismesFavorisReformulation.size(), francais ? 5u : 4u);
    EXPECT_TRUE(ctrl->PrismesFavorisSontParDefaut());
    // Written at once, before any change or the controller's end.
    PrefsQt::Instance()->Ecris(false);
    // Ecris comes first because these reads go to the file and not to the store's memory.
    EXPECT_EQ(LisListeRuche(QStringLiteral("favoris/filtresFavoris4")), kDefautsCorrection);
    EXPECT_EQ(LisListeRuche(QStringLiteral("favoris/filtresReformulation")), kDefautsReformulation);
}

// Changes both lists in each of the three ways, then compares them after a restart with what the
// first controller held. The expected lists are taken from the controller, so this test is about
// persistence; the exact effect of each operation is checked in AjouterDeplacerRetirer.
TEST_F(FavorisPrismes, UnNouveauControleurRelitCeQueLePremierAEcrit)
{
    Ouvre();
    ASSERT_TRUE(ctrl->AjoutePrismeFavori(Prisme::FiltreStyleLisibilite(), 1));
    ASSERT_TRUE(ctrl->RetirePrismeFavori(Prisme::FiltreCorrTypo()));
    ASSERT_TRUE(ctrl->DeplacePrismeFavori(0, 3));
    ModeReformulation();
    ASSERT_TRUE(ctrl->RetirePrismeFavori(Prisme::FiltreReformulationModerer()));
    // Four of the five default entries are left at this point, so positions 0 to 3 name entries
    // and 2 is a valid source.
    ASSERT_TRUE(ctrl->DeplacePrismeFavori(2, 0));
    QStringList const correction = Ids(ctrl->favorisCorrection);
    QStringList const reformulation = Ids(ctrl->favorisReformulation);
    ASSERT_EQ(reformulation.size(), 4);
    RedemarreStockage();
    Ouvre();
    EXPECT_EQ(Ids(ctrl->favorisCorrection), correction);
    EXPECT_EQ(Ids(ctrl->favorisReformulation), reformulation);
    EXPECT_FALSE(ctrl->PrismesFavorisSontParDefaut());
    // Installing the defaults of one mode leaves the other alone.
    ModeReformulation();
    // Nothing is saved explicitly afterwards: the restart that follows shows that the reset itself
    // reached the store, and that the correction list went through it unchanged.
    ctrl->RetablitPrismesFavorisParDefaut(true);
    EXPECT_TRUE(ctrl->PrismesFavorisSontParDefaut());
    RedemarreStockage();
    Ouvre();
    EXPECT_EQ(Ids(ctrl->favorisReformulation), kDefautsReformulation);
    EXPECT_EQ(Ids(ctrl->favorisCorrection), correction);
}

// ---- Older stored forms ----

TEST_F(FavorisPrismes, LesListesDesVersionsPrecedentesSontReprisesUneFois)
{
    QString const ling = Id(Prisme::FiltreCorrLing());
    QString const lt = Id(Prisme::FiltreCorrLangueEtTypographie());
    QString const style = Id(Prisme::FiltreStyle());
    QString const vigimel = Id(Prisme::FiltreVigimel());
    QString const revision = Id(Prisme::FiltreRevision());
    QString const typo = Id(Prisme::FiltreCorrTypo());
    // Each case writes one older key and gives the exact list expected from it. Lists of version 3
    // replace the defaults, while version 2 and the oldest numbers are added behind them, so their
    // expected lists start with kDefautsCorrection.
    struct Cas {
        char const *nom;
        char const *cle; // below the product's "Adaptateurs" group
        // A QVariant, as some cases hold a raw tagged value such as "dw:119", a single integer
        // that must be read as a list of one number.
        QVariant valeur;
        QStringList attendus;
    };
    // In a version 3 list, missing language prisms go in front and Vigimel is added behind style,
    // else behind typography, else at the end: {ling, style, revision} becomes {lt, ling, style,
    // vigimel, revision}. A list that already holds Vigimel keeps it where it is. Unknown
    // identifiers and repeats are dropped, unlike in the current form, where unknown ones stay.
    // Among the oldest numbers, 255, 999, 61 and 255 again are three distinct values, of which two
    // name a prism, so two entries are added.
    for (Cas const &c : {
             Cas{"version 3 : langue, style, révision", "favoris/filtresFavoris3",
                 CodeListe({ling, style, revision}), {lt, ling, style, vigimel, revision}},
             Cas{"version 3 sans style : Vigimel après la typographie", "favoris/filtresFavoris3",
                 CodeListe({revision, typo}), {ling, lt, revision, typo, vigimel}},
             Cas{"version 3 sans style, typographie ni langue : Vigimel à la fin", "favoris/filtresFavoris3",
                 CodeListe({revision, QStringLiteral("Statistiques")}),
                 {ling, lt, revision, QStringLiteral("Statistiques"), vigimel}},
             Cas{"version 3 avec inconnus et doublons", "favoris/filtresFavoris3",
                 CodeListe({QStringLiteral("Inconnu_A"), style, style, QStringLiteral(""), revision, style}),
                 {ling, lt, style, vigimel, revision}},
             Cas{"version 3 qui contient déjà Vigimel", "favoris/filtresFavoris3",
                 CodeListe({vigimel, style}), {ling, lt, vigimel, style}},
             Cas{"version 2 : ajoutée aux défauts", "favoris/filtresFavoris2",
                 CodeListe({style, QStringLiteral("Statistiques_Tailles"), QStringLiteral("Inconnu_B")}),
                 kDefautsCorrection + QStringList{QStringLiteral("Statistiques_Tailles")}},
             Cas{"numéros les plus anciens", "reglesFavorites/prismeFavoris",
                 CodeListe({QStringLiteral("255"), QStringLiteral("999"), QStringLiteral("61"), QStringLiteral("255")}),
                 kDefautsCorrection + QStringList{QStringLiteral("Statistiques_Tailles"),
                                                  QStringLiteral("Révision_Pragmatique")}},
             Cas{"numéros : un seul, rangé comme un entier", "reglesFavorites/prismeFavoris", QStringLiteral("dw:119"),
                 kDefautsCorrection + QStringList{QStringLiteral("Inspection_Recherche libre")}},
             Cas{"numéros : du texte au lieu de nombres", "reglesFavorites/prismeFavoris",
                 CodeListe({QStringLiteral("abc"), QStringLiteral("")}), kDefautsCorrection},
             Cas{"rien de lisible : les défauts", "favoris/filtresFavoris2", QStringLiteral("bin:zz"),
                 kDefautsCorrection},
         }) {
        SCOPED_TRACE(c.nom);
        soutien_quorvel::DetruisCorrecteur(ctrl);
        PrefsQt::LibereInstance();
        {
            QSettings ruche(FichierRuche(), QSettings::IniFormat);
            // Also removes the current-form list that the previous case wrote. That list wins over
            // older ones, so leaving it would hide the value under test.
            ruche.remove(GroupeAdaptateurs() + QStringLiteral("favoris"));
            ruche.remove(GroupeAdaptateurs() + QStringLiteral("reglesFavorites"));
        }
        // Written between releasing the old store and creating the new one, so the new store finds
        // it when it starts.
        EcrisRuche(QString::fromUtf8(c.cle), c.valeur);
        ASSERT_NE(PrefsQt::Cree(MoteurCorrecteur::Contexte()), nullptr);
        Ouvre();
        EXPECT_EQ(Ids(ctrl->favorisCorrection), c.attendus);
        VerifieInvariants(*ctrl);
        // Written at once in the current form, which wins from now on: the
        // older list is not read again even when it changes.
        QStringList const migres = Ids(ctrl->favorisCorrection);
        // The restart brings the migrated list to the file before it is read there.
        RedemarreStockage();
        EXPECT_EQ(LisListeRuche(QStringLiteral("favoris/filtresFavoris4")), migres);
        // The older key now names a single prism. If it were read again, the reopened controller
        // would show a different list from the one migrated.
        EcrisRuche(QString::fromUtf8(c.cle), CodeListe({Id(Prisme::FiltreRevision())}));
        RedemarreStockage();
        Ouvre();
        EXPECT_EQ(Ids(ctrl->favorisCorrection), migres);
    }
}

// ---- Damaged current lists ----

TEST_F(FavorisPrismes, LesListesActuellesEndommageesGardentLeurPlaceEtLesPrismesDeLangue)
{
    QString const ling = Id(Prisme::FiltreCorrLing());
    QString const lt = Id(Prisme::FiltreCorrLangueEtTypographie());
    QString const style = Id(Prisme::FiltreStyle());
    QString const revision = Id(Prisme::FiltreRevision());
    // Even positions repeat the style prism and odd ones name "Inconnu_" with i % 50. An odd i
    // keeps an odd remainder, so there are 25 distinct unknown names, from 1 to 49.
    QStringList dixMille;
    for (int i = 0; i < 10000; ++i)
        dixMille << (i % 2 == 0 ? style : QStringLiteral("Inconnu_%1").arg(i % 50));
    // Ten thousand entries shrink to 28: the two language prisms put in front, style once, and the
    // 25 unknown names in the order of their first appearance.
    QStringList dixMilleAttendus{ling, lt, style};
    for (int i = 1; i < 50; i += 2)
        dixMilleAttendus << QStringLiteral("Inconnu_%1").arg(i);
    // What decides is whether the value can be read as texts. A plain text counts as a list of
    // one, an integer or bytes give the defaults, and an empty list is accepted and receives just
    // the language prisms. The announced length is not binding: "msz:5:" followed by one text
    // gives that one text.
    struct Cas {
        char const *nom;
        QVariant valeur;
        QStringList attendus; // empty: only the invariants are checked
    };
    // Repeats keep their first place, and so do unknown names: {style, Rien, style, revision,
    // Rien, ling} reduces to {style, Rien, revision, ling}, then the missing lt goes in front.
    for (Cas const &c : {
             Cas{"un texte au lieu d'une liste", QStringLiteral("sz:") + style, {ling, lt, style}},
             Cas{"un texte inconnu", QStringLiteral("sz:Correction_Rien"), {ling, lt, QStringLiteral("Correction_Rien")}},
             Cas{"un entier : les défauts", QStringLiteral("dw:42"), kDefautsCorrection},
             Cas{"des octets : les défauts", QStringLiteral("bin:00ff"), kDefautsCorrection},
             Cas{"une liste vide", QStringLiteral("msz:0:"), {ling, lt}},
             Cas{"une liste tronquée", QStringLiteral("msz:5:") + style, {ling, lt, style}},
             Cas{"une liste sans longueur", QStringLiteral("msz:x"), {ling, lt}},
             Cas{"une valeur sans étiquette", QStringLiteral("n'importe quoi"), {}},
             Cas{"inconnus et doublons, les inconnus à leur place",
                 CodeListe({style, QStringLiteral("Rien"), style, revision, QStringLiteral("Rien"), ling}),
                 {lt, style, QStringLiteral("Rien"), revision, ling}},
             Cas{"sans les deux prismes de langue", CodeListe({style}), {ling, lt, style}},
             Cas{"dix mille entrées", CodeListe(dixMille), dixMilleAttendus},
         }) {
        SCOPED_TRACE(c.nom);
        soutien_quorvel::DetruisCorrecteur(ctrl);
        PrefsQt::LibereInstance();
        // Each case overwrites the same key, so no cleaning is needed between cases, but the store
        // must already be released or it could write its own list over this value.
        EcrisRuche(QStringLiteral("favoris/filtresFavoris4"), c.valeur);
        ASSERT_NE(PrefsQt::Cree(MoteurCorrecteur::Contexte()), nullptr);
        Ouvre();
        // For the untagged value no particular list is required, only that the result keeps the
        // rules checked next.
        if (!c.attendus.isEmpty()) {
            EXPECT_EQ(Ids(ctrl->favorisCorrection), c.attendus);
        }
        VerifieInvariants(*ctrl);
        // What is written back is read back alike by the next controller.
        QStringList const lus = Ids(ctrl->favorisCorrection);
        ctrl->SauvePrismesFavorisCorrection();
        RedemarreStockage();
        Ouvre();
        EXPECT_EQ(Ids(ctrl->favorisCorrection), lus);
    }
}

// ---- Positions index one list ----

TEST_F(FavorisPrismes, UnIdentifiantInconnuGardeSaPlaceEtNeDecalePasLesPositions)
{
    QString const ling = Id(Prisme::FiltreCorrLing());
    QString const lt = Id(Prisme::FiltreCorrLangueEtTypographie());
    QString const style = Id(Prisme::FiltreStyle());
    QString const revision = Id(Prisme::FiltreRevision());
    QString const inconnu = QStringLiteral("Prisme_DUneAutreInstallation");
    // The unknown name stands between known ones, so that positions among entries and positions
    // among buttons differ from there on.
    EcrisRuche(QStringLiteral("favoris/filtresFavoris4"), CodeListe({ling, lt, inconnu, style}));
    RedemarreStockage();
    Ouvre();
    ASSERT_EQ(Ids(ctrl->favorisCorrection), (QStringList{ling, lt, inconnu, style}));
    EXPECT_EQ(Ids(ctrl->prismesFavoris), (QStringList{ling, lt, style}));
    // Style is the third button but the fourth entry. The index counts entries, hence 3 and not 2,
    // and the count below is 4 although there are three buttons.
    EXPECT_EQ(ctrl->DonneIndexPrismeFavori(Prisme::FiltreStyle()), 3);
    EXPECT_EQ(ctrl->DonneNbEntreesPrismesFavoris(), 4);
    // The style prism moved in front of the unknown entry: the positions the
    // window computes with DonneIndexPrismeFavori move that prism, and no other.
    ASSERT_TRUE(ctrl->DeplacePrismeFavori(3, 2));
    EXPECT_EQ(Ids(ctrl->favorisCorrection), (QStringList{ling, lt, style, inconnu}));
    // Style now stands at 2, and inserting there pushes it and the unknown entry one place back.
    ASSERT_TRUE(ctrl->AjoutePrismeFavori(Prisme::FiltreRevision(), ctrl->DonneIndexPrismeFavori(Prisme::FiltreStyle())));
    EXPECT_EQ(Ids(ctrl->favorisCorrection), (QStringList{ling, lt, revision, style, inconnu}));
    ASSERT_TRUE(ctrl->RetirePrismeFavori(Prisme::FiltreStyle()));
    EXPECT_EQ(Ids(ctrl->favorisCorrection), (QStringList{ling, lt, revision, inconnu}));
    EXPECT_EQ(Ids(ctrl->prismesFavoris), (QStringList{ling, lt, revision}));
    // The end of the list is past the unknown entry.
    ASSERT_TRUE(ctrl->AjoutePrismeFavori(Prisme::FiltreStyle(), ctrl->DonneNbEntreesPrismesFavoris()));
    EXPECT_EQ(Ids(ctrl->favorisCorrection), (QStringList{ling, lt, revision, inconnu, style}));
    // The unknown identifier is written back in its place.
    RedemarreStockage();
    // No controller is opened after the restart: the file itself shows that each change was stored
    // when it was made.
    EXPECT_EQ(LisListeRuche(QStringLiteral("favoris/filtresFavoris4")), (QStringList{ling, lt, revision, inconnu, style}));
}

// Covers the boundaries of the three operations on short lists set by hand, then how the answers
// depend on the current mode.
TEST_F(FavorisPrismes, AjouterDeplacerRetirer)
{
    Ouvre();
    Filtre const *a = Prisme::FiltreCorrLing();
    Filtre const *b = Prisme::FiltreCorrLangueEtTypographie();
    Filtre const *c3 = Prisme::FiltreStyle();
    // The target is an insertion point counted before the entry is taken out. Moving 0 to 2 in {a,
    // b, c3} puts a in front of c3 and gives {b, a, c3}, 0 to 3 puts it at the end, and 1 to 2
    // changes nothing.
    struct Deplacement {
        char const *nom;
        uint16_t depuis, vers;
        std::vector<Filtre const *> attendus;
    };
    for (Deplacement const &d : {
             Deplacement{"vers l'avant", 0, 2, {b, a, c3}},
             Deplacement{"vers l'arrière", 2, 0, {c3, a, b}},
             Deplacement{"à la fin", 0, 3, {b, c3, a}},
             Deplacement{"sur place", 1, 1, {a, b, c3}},
             Deplacement{"juste après soi", 1, 2, {a, b, c3}},
             Deplacement{"depuis hors de la liste : rien", 7, 0, {a, b, c3}},
             Deplacement{"vers hors de la liste : rien", 0, 9, {a, b, c3}},
         }) {
        SCOPED_TRACE(d.nom);
        // Only the entries are reset, not the buttons. The "sur place" case therefore starts with
        // the buttons {b, c3, a} of the case before it, and passes only if the move rebuilds them
        // from the entries.
        ctrl->favorisCorrection = {{Id(a), a}, {Id(b), b}, {Id(c3), c3}};
        // The answer is true for positions outside the list as well, so a caller cannot learn from
        // it whether anything moved.
        EXPECT_TRUE(ctrl->DeplacePrismeFavori(d.depuis, d.vers));
        EXPECT_EQ(ctrl->prismesFavoris, d.attendus);
    }
    ctrl->favorisCorrection = {{Id(a), a}, {Id(b), b}};
    ctrl->SauvePrismesFavorisCorrection();
    // Positions are signed here, so that -1 can ask for the end. A position beyond the end is
    // brought back to the end instead of being refused; what is refused is a prism already in the
    // list, or none.
    struct Ajout {
        char const *nom;
        Filtre const *prisme;
        int position;
        bool reponse;
        std::vector<Filtre const *> attendus;
    };
    for (Ajout const &x : {
             Ajout{"position -1 : à la fin", c3, -1, true, {a, b, c3}},
             Ajout{"déjà là : refusé", a, 0, false, {a, b}},
             Ajout{"au-delà de la fin : à la fin", c3, 99, true, {a, b, c3}},
             Ajout{"au début", c3, 0, true, {c3, a, b}},
             Ajout{"aucun prisme", nullptr, 0, false, {a, b}},
         }) {
        SCOPED_TRACE(x.nom);
        ctrl->favorisCorrection = {{Id(a), a}, {Id(b), b}};
        // Both lists are set by hand, since a refused add is expected to leave the buttons as they
        // were, and those of the previous case would still be there.
        ctrl->prismesFavoris = {a, b};
        ctrl->SauvePrismesFavorisCorrection();
        PrefsQt::Instance()->Ecris(false);
        // The reference is read from the file after a save and a write, so a refused add can be
        // compared with exactly what was stored before it.
        QVariant const avant = LisRuche(QStringLiteral("favoris/filtresFavoris4"));
        EXPECT_EQ(ctrl->AjoutePrismeFavori(x.prisme, x.position), x.reponse);
        EXPECT_EQ(ctrl->prismesFavoris, x.attendus);
        PrefsQt::Instance()->Ecris(false);
        // A refusal must leave the stored value identical, while an accepted add must already be
        // stored without a separate save.
        if (!x.reponse)
            EXPECT_EQ(LisRuche(QStringLiteral("favoris/filtresFavoris4")), avant) << "nothing written";
        else
            EXPECT_EQ(LisListeRuche(QStringLiteral("favoris/filtresFavoris4")), Ids(x.attendus));
    }
    // Removing a prism that is not in the list, or none at all, is answered with false and needs
    // no check by the caller.
    EXPECT_FALSE(ctrl->RetirePrismeFavori(Prisme::FiltreRevision()));
    EXPECT_FALSE(ctrl->RetirePrismeFavori(nullptr));
    EXPECT_TRUE(ctrl->EstPrismeFavori(a));
    EXPECT_FALSE(ctrl->EstPrismeFavori(Prisme::FiltreReformulationReecrire()));
    // The index answers the current mode's list only.
    EXPECT_EQ(ctrl->DonneIndexPrismeFavori(Prisme::FiltreReformulationReecrire()), -1);
    // The same questions are asked again in the other mode, and the answers swap: a prism of one
    // list has index -1 and is no favourite while the other list is current.
    ModeReformulation();
    EXPECT_EQ(ctrl->DonneIndexPrismeFavori(a), -1);
    EXPECT_EQ(ctrl->DonneIndexPrismeFavori(Prisme::FiltreReformulationReecrire()), 0);
    EXPECT_EQ(ctrl->DonneIndexPrismeFavori(nullptr), -1);
    EXPECT_FALSE(ctrl->EstPrismeFavori(a));
    // A correction prism never enters the rephrasing list, which would then
    // read as damaged and fall back to the defaults.
    ASSERT_TRUE(ctrl->RetirePrismeFavori(Prisme::FiltreReformulationModerer()));
    QStringList const reformulation = Ids(ctrl->favorisReformulation);
    EXPECT_FALSE(ctrl->AjoutePrismeFavori(Prisme::FiltreStyle(), -1));
    EXPECT_EQ(Ids(ctrl->favorisReformulation), reformulation);
    // The refused prism must not have reached the store either: asking for the list again with
    // true has to give the same entries.
    ctrl->DonnePrismesFavoris(true);
    EXPECT_EQ(Ids(ctrl->favorisReformulation), reformulation);
    EXPECT_EQ(ctrl->DonnePrismesFavoris(), ctrl->prismesFavorisReformulation);
    ModeCorrection();
    EXPECT_EQ(ctrl->DonnePrismesFavoris(), ctrl->prismesFavoris);
}

// ---- The rephrasing list ----

TEST_F(FavorisPrismes, LaListeDeReformulationEstJugeeSurCeQuElleNomme)
{
    QString const reecrire = Id(Prisme::FiltreReformulationReecrire());
    QString const moderer = Id(Prisme::FiltreReformulationModerer());
    QString const epiceniser = Id(Prisme::FiltreReformulationEpiceniser());
    struct Cas {
        char const *nom;
        QVariant valeur;
        QStringList attendus;
    };
    for (Cas const &c : {
             Cas{"plus courte que les défauts : gardée", CodeListe({moderer, reecrire}), {moderer, reecrire}},
             Cas{"vide : les défauts", QStringLiteral("msz:0:"), kDefautsReformulation},
             Cas{"un doublon : une fois", CodeListe({moderer, moderer, epiceniser}), {moderer, epiceniser}},
             Cas{"un identifiant inconnu : les défauts", CodeListe({moderer, QStringLiteral("Inconnu")}),
                 kDefautsReformulation},
             Cas{"un prisme de correction : les défauts", CodeListe({moderer, Id(Prisme::FiltreStyle())}),
                 kDefautsReformulation},
             Cas{"un entier : les défauts", QStringLiteral("dw:7"), kDefautsReformulation},
             Cas{"un texte vide : les défauts", CodeListe({QString()}), kDefautsReformulation},
         }) {
        SCOPED_TRACE(c.nom);
        soutien_quorvel::DetruisCorrecteur(ctrl);
        PrefsQt::LibereInstance();
        EcrisRuche(QStringLiteral("favoris/filtresReformulation"), c.valeur);
        ASSERT_NE(PrefsQt::Cree(MoteurCorrecteur::Contexte()), nullptr);
        Ouvre();
        EXPECT_EQ(Ids(ctrl->favorisReformulation), c.attendus);
        // Read again by the next controller alike: a kept list is not reset.
        RedemarreStockage();
        Ouvre();
        EXPECT_EQ(Ids(ctrl->favorisReformulation), c.attendus);
    }
}

TEST_F(FavorisPrismes, RetirerUnFavoriDeReformulationSurvitAuRechargement)
{
    Ouvre();
    ModeReformulation();
    ASSERT_TRUE(ctrl->RetirePrismeFavori(Prisme::FiltreReformulationRaccourcir()));
    // The removed prism is the last default, so the first four entries are what must remain.
    QStringList const attendus = kDefautsReformulation.mid(0, 4);
    EXPECT_EQ(Ids(ctrl->favorisReformulation), attendus);
    // Asked again by the window: still the user's list.
    ctrl->DonnePrismesFavoris(true);
    EXPECT_EQ(Ids(ctrl->favorisReformulation), attendus);
    RedemarreStockage();
    Ouvre();
    EXPECT_EQ(Ids(ctrl->favorisReformulation), attendus);
    // The mode belongs to the controller, and Ouvre has just made a new one; without this line the
    // question below would not be about the rephrasing list.
    ModeReformulation();
    EXPECT_FALSE(ctrl->PrismesFavorisSontParDefaut());
}

// Without French the epicene prism cannot be used: it keeps its place in the
// stored list without a button, and the list is not reset at each load.
TEST_F(FavorisPrismes, SansLeFrancaisLaListeDeReformulationResteCelleDeLUtilisateur)
{
    // A controller without personal context has no active language.
    CtrlCorrecteur sansFrancais;
    // Four prisms are available against five defaults, the situation in which a list judged by its
    // length would look damaged.
    ASSERT_EQ(sansFrancais.DonnePrismesReformulationDisponibles().size(), 4u);
    sansFrancais.ChargePrismesFavoris();
    EXPECT_EQ(Ids(sansFrancais.favorisReformulation), kDefautsReformulation);
    EXPECT_EQ(std::count(sansFrancais.prismesFavorisReformulation.begin(), sansFrancais.prismesFavorisReformulation.end(),
                         Prisme::FiltreReformulationEpiceniser()),
              0);
    EXPECT_EQ(sansFrancais.prismesFavorisReformulation.size(), 4u);
    // This controller is built directly and not through Ouvre, so its mode is set on the object
    // itself.
    sansFrancais.prismeCourant = Prisme::FiltreReformulationReecrire();
    // The list counts as the default one by its entries, even though one of them has no button.
    EXPECT_TRUE(sansFrancais.PrismesFavorisSontParDefaut());
    // The entry is still in the list, yet a prism that cannot be used here has no index.
    EXPECT_EQ(sansFrancais.DonneIndexPrismeFavori(Prisme::FiltreReformulationEpiceniser()), -1);
    // A change by the user survives the next loads.
    ASSERT_TRUE(sansFrancais.DeplacePrismeFavori(4, 0));
    QStringList const deplaces = Ids(sansFrancais.favorisReformulation);
    EXPECT_EQ(deplaces.front(), Id(Prisme::FiltreReformulationRaccourcir()));
    // Two loads in a row, because a reset at one load could store the defaults and show up at the
    // next.
    for (int i = 0; i < 2; ++i) {
        sansFrancais.ChargePrismesFavoris();
        EXPECT_EQ(Ids(sansFrancais.favorisReformulation), deplaces);
    }
    // With French the same stored list gives the epicene button again.
    Ouvre();
    if (MoteurCorrecteur::Contexte()->DonnePrefs().LangueEstActive(eLangue::Francais)) {
        EXPECT_EQ(Ids(ctrl->favorisReformulation), deplaces);
        EXPECT_EQ(ctrl->prismesFavorisReformulation.size(), 5u);
    }
}

// ---- Prisms offered and shown ----

TEST_F(FavorisPrismes, LesPrismesOfferts)
{
    Ouvre();
    EXPECT_FALSE(ctrl->PrismeEstOffert(nullptr));
    EXPECT_TRUE(ctrl->PrismeEstOffert(Prisme::FiltreReformulationModerer()));

    // The settings object is created to read the starting value and released once that value is
    // restored, so it does not outlast this part of the test.
    ReglagesQuorvel *reglages = ReglagesQuorvel::CreeInstance(MoteurCorrecteur::Contexte());
    ASSERT_NE(reglages, nullptr);
    Reglage *fusion = MoteurCorrecteur::ReglageLing(2, 13);
    ASSERT_NE(fusion, nullptr);
    bool const initial = reglages->CorrigeLangueEtTypo();
    // The merged prism and the two separate ones exclude each other: whichever way the setting
    // stands, either the first is offered or the other two are.
    for (bool fusionnes : {true, false}) {
        SCOPED_TRACE(fusionnes);
        fusion->MetsValeur(fusionnes);
        EXPECT_EQ(ctrl->PrismeEstOffert(Prisme::FiltreCorrLangueEtTypographie()), fusionnes);
        EXPECT_EQ(ctrl->PrismeEstOffert(Prisme::FiltreCorrLing()), !fusionnes);
        EXPECT_EQ(ctrl->PrismeEstOffert(Prisme::FiltreCorrTypo()), !fusionnes);
    }
    // The setting belongs to the shared engine and TearDown does not touch it, so it has to be put
    // back here for the tests that follow.
    fusion->MetsValeur(initial);
    ReglagesQuorvel::LibereInstance();

    // A prism of each language, other than the ones above.
    Filtre const *anglais = nullptr;
    Filtre const *francais = nullptr;
    Filtre const *deux = nullptr;
    // Searches the identifiers for the first suitable prism of each kind and stops once all three
    // are found, so the test depends on no particular prism being installed.
    for (uint16_t id = 1; id < 4096 && (anglais == nullptr || francais == nullptr || deux == nullptr); ++id) {
        // The prism's own identifier is compared with the one asked for, so an answer standing for
        // some other identifier is not taken. Rephrasing prisms and those governed by the merge
        // setting are left out, as other rules decide about them.
        Filtre const *f = FiltrePourId(IdPrisme::DepuisMot(id));
        if (f == nullptr || f->DonneId().DonneMot() != id || f->EstFiltreDeReformulation() ||
            f == Prisme::FiltreCorrLing() || f == Prisme::FiltreCorrTypo() || f == Prisme::FiltreCorrLangueEtTypographie())
            continue;
        // The two low bits tell the language: 2 is English, 1 is French, and 0 or 3 goes to the
        // prism for both. So 6 is taken as English, 5 as French and 8 as both. The reference lets
        // one assignment fill whichever pointer was chosen.
        Filtre const *&cible = (id & 3) == 2 ? anglais : (id & 3) == 1 ? francais : deux;
        if (cible == nullptr)
            cible = f;
    }
    ASSERT_NE(anglais, nullptr);
    ASSERT_NE(francais, nullptr);
    ASSERT_NE(deux, nullptr);
    // In these masks 2 stands for French and 4 for English. A language counts when its bit is in
    // all three: with 6, 14 and 2 the common bit is 2, so English is out and French stays. The
    // prism for both needs just one of them.
    struct Cas {
        char const *nom;
        int32_t actives, affichees;
        uint32_t presentes;
        bool anglais, francais, deux;
    };
    for (Cas const &c : {
             Cas{"les deux langues partout", 6, 14, 6, true, true, true},
             Cas{"l'anglais absent du texte", 6, 14, 2, false, true, true},
             Cas{"l'anglais inactif", 2, 14, 6, false, true, true},
             Cas{"l'anglais masqué", 6, 2 | 8, 6, false, true, true},
             Cas{"aucune langue dans le texte", 6, 14, 0, false, false, false},
         }) {
        SCOPED_TRACE(c.nom);
        // The masks are set directly on the controller, so the cases need neither an analysed text
        // nor changed preferences.
        ctrl->languesActives = c.actives;
        ctrl->languesAAfficher = c.affichees;
        ctrl->languesPresentes = c.presentes;
        EXPECT_EQ(ctrl->PrismeEstOffert(anglais), c.anglais);
        EXPECT_EQ(ctrl->PrismeEstOffert(francais), c.francais);
        EXPECT_EQ(ctrl->PrismeEstOffert(deux), c.deux);
        // Rephrasing prisms do not depend on the masks and stay offered even when no language is
        // present in the text.
        EXPECT_TRUE(ctrl->PrismeEstOffert(Prisme::FiltreReformulationReecrire()));
    }
}

TEST_F(FavorisPrismes, FiltresMontresParIdentifiant)
{
    Ouvre();
    // The prism given for a default-built identifier, to which the display falls back when the
    // requested one is hidden.
    Filtre const *racine = FiltrePourId(IdPrisme());
    // A section with a check box follows its tick.
    Filtre const *section = nullptr;
    // The ancestors must be active as well, so that the tick alone decides between the two runs
    // below.
    for (uint16_t id = 1; id < 4096 && section == nullptr; ++id)
        if (Filtre const *f = FiltrePourId(IdPrisme::DepuisMot(id)); f != nullptr && f->DonneId().DonneMot() == id &&
                                                          f->EstSectionAvecCaseACocher() &&
                                                          f->FiltreEtAncetresActifs(*MoteurCorrecteur::Contexte()))
            section = f;
    ASSERT_NE(section, nullptr);
    for (bool coche : {true, false}) {
        SCOPED_TRACE(coche);
        // The call returns a reference to the stored tick, so the assignment changes the
        // controller's state directly.
        ctrl->DonneEtatCochePrisme(section->DonneId()) = coche ? 1 : 0;
        EXPECT_EQ(ctrl->MontreFiltre(section->DonneId()), coche);
        // An unticked section is not merely reported as hidden: asking for the prism to display
        // gives the root in its place.
        Filtre const *affiche = ctrl->DonneFiltreAffichePourId(section->DonneId());
        if (coche)
            EXPECT_NE(affiche, racine);
        else
            EXPECT_EQ(affiche, racine);
    }
}

} // namespace
