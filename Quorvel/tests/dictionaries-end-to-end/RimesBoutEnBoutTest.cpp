// The rhymes work as a user reaches it in the real program: a word looked up
// in the dictionaries window, the rhymes row of the works list clicked; the
// rhyme groups with their counts; the list narrowed by syllables and by
// category; the quasi-rhymes ticked and shown once; the rhymes restricted to
// a lexical field through the filter field's second mode; an English word
// through the rhymes tool of the command line, with its own threshold, and
// the French word again with its filter.

#include <set>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>

#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionary-works/ReglesModelesResultats.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/tests/correction-bout-en-bout/ProgrammeEnProcessus.h"
#include "Quorvel/works/FenListeOuvrages.h"
#include "Quorvel/works/FenRime.h"
#include "libguikit/composites/ListeChoixFlottante.h"
#include "libguikit/composites/BarreDeFiltre.h"
#include "libguikit/core/DChampRecherche.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/views/DTreeView.h"

using namespace essais_correction;
using namespace roles_rimes;

namespace {

FenDictionnaires *Fenetre()
{
    Appli *const appli = Appli::Instance();
    return appli ? dynamic_cast<FenDictionnaires *>(appli->DonneFenModule(QorvDefs::kModuleDictionnaires, false))
                 : nullptr;
}

QString Vedette(FenDictionnaires *f) { return QString(f->DonneCtrl()->DonneVedette()); }

QModelIndex RangeeOuvrage(FenDictionnaires *f, int type)
{
    DTreeView *const liste = f->DonneListeOuvrages()->DonneListe();
    for (int i = 0; i < liste->model()->rowCount(); ++i) {
        QModelIndex const index = liste->model()->index(i, 0);
        if (static_cast<int>(index.data(Qt::UserRole + 4).value<QorvDefs::eTypeDictionnaire>()) == type)
            return index;
    }
    return QModelIndex();
}

void Clique(FenDictionnaires *f, QModelIndex const &rangee)
{
    DTreeView *const liste = f->DonneListeOuvrages()->DonneListe();
    liste->scrollTo(rangee);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, liste->visualRect(rangee).center());
}

// What the list shows: per group row, its text and the words under it.
struct Groupe {
    QString texte;
    GroupeRimes *groupe = nullptr;
    std::vector<MotRime *> mots;
    bool plus = false;
};

std::vector<Groupe> Montres(FenRime *vue)
{
    std::vector<Groupe> groupes;
    QAbstractItemModel *const p = vue->DonneProxy();
    for (int r = 0; r < p->rowCount(); ++r) {
        QModelIndex const g = p->index(r, 0);
        if (g.data(kType).toInt() != kTypeGroupe)
            continue;
        Groupe groupe;
        groupe.texte = g.data(Qt::DisplayRole).toString();
        groupe.groupe = resultats_ouvrages::DonnePointeurMot<GroupeRimes>(g.data(kGroupe));
        for (int k = 0; k < p->rowCount(g); ++k) {
            QModelIndex const m = p->index(k, 0, g);
            if (m.data(kType).toInt() == kTypePlus)
                groupe.plus = true;
            else if (auto *mot = resultats_ouvrages::DonnePointeurMot<MotRime>(m.data(kMot)))
                groupe.mots.push_back(mot);
        }
        groupes.push_back(groupe);
    }
    return groupes;
}

std::set<QString> Mots(FenRime *vue)
{
    std::set<QString> mots;
    for (Groupe const &g : Montres(vue))
        for (MotRime *m : g.mots)
            mots.insert(QString(m->DonneChaineMot()));
    return mots;
}

// The words of the groups shown, those cut by a group's limit too.
std::set<QString> MotsDesGroupes(FenRime *vue)
{
    std::set<QString> mots;
    for (Groupe const &g : Montres(vue))
        if (g.groupe)
            for (MotRime *m : g.groupe->PreteMotsRimes())
                mots.insert(QString(m->DonneChaineMot()));
    return mots;
}

// The filter runs when the pause after a change ends.
bool AttendsFiltre(FenRime *vue)
{
    return AttendsQue([vue] { return !vue->DonneMinuterieFiltre()->isActive(); }, 5000);
}

// A box ticked or unticked from the keyboard, as a user tabbing to it does.
void Coche(QCheckBox *c)
{
    c->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c, Qt::Key_Space);
}

int IndexDonnee(QComboBox *combo, QVariant const &donnee)
{
    return combo->findData(donnee);
}

} // namespace

class RimesBoutEnBout : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (FenDictionnaires *f = Fenetre())
            f->close();
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
};

TEST_F(RimesBoutEnBout, LesRimesDeMaisonChoisiesDansLaListeDesOuvrages)
{
    ExecuteLigne({QStringLiteral("-d"), QStringLiteral("-c"), QStringLiteral("maison"), QStringLiteral("-l"),
                  QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("maison"); }))
        << Vedette(f).toStdString();
    auto *const vue = dynamic_cast<FenRime *>(f->DonneVue(QorvDefs::kDicoRimes));
    ASSERT_NE(vue, nullptr) << "the rhymes work has no view of its own";
    f->activateWindow();

    // The user clicks the rhymes row of the works list.
    QModelIndex rangee;
    ASSERT_TRUE(AttendsQue([&] { return (rangee = RangeeOuvrage(f, QorvDefs::kDicoRimes)).isValid(); }));
    Clique(f, rangee);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue; }));
    ASSERT_TRUE(AttendsQue([&] { return !Montres(vue).empty(); }));

    // Groups with their counts, each cut to five words with a "more" row.
    std::vector<Groupe> const groupes = Montres(vue);
    bool saison = false;
    for (Groupe const &g : groupes) {
        EXPECT_TRUE(QRegularExpression(QStringLiteral("\\(\\d+\\)")).match(g.texte).hasMatch())
            << g.texte.toStdString();
        EXPECT_LE(g.mots.size(), 6u) << g.texte.toStdString();
        ASSERT_NE(g.groupe, nullptr);
        EXPECT_FALSE(g.groupe->EstGroupeQuasiRimes());
        // The group holds every word; the list shows its first five.
        for (MotRime *m : g.groupe->PreteMotsRimes())
            saison |= m->DonneChaineMot() == UniChaine(u"saison");
    }
    EXPECT_TRUE(saison);
    EXPECT_TRUE(std::any_of(groupes.begin(), groupes.end(), [](Groupe const &g) { return g.plus; }));
    // Most frequent first within a group.
    for (Groupe const &g : groupes)
        for (std::size_t i = 1; i < g.mots.size(); ++i)
            EXPECT_GE(g.mots[i - 1]->DonneFrequence(), g.mots[i]->DonneFrequence());
    // The French threshold.
    EXPECT_EQ(vue->DonneCurseurFrequence()->value(), FenRime::PositionDeSeuil(30));

    // Syllables: the list shows its counts; choosing two keeps only words of two.
    QComboBox *const syllabes = vue->DonneComboSyllabes();
    int const deux = IndexDonnee(syllabes, 2);
    ASSERT_GE(deux, 0);
    EXPECT_TRUE(syllabes->itemText(deux).contains(QLatin1Char('('))) << syllabes->itemText(deux).toStdString();
    syllabes->setCurrentIndex(deux);
    ASSERT_TRUE(AttendsFiltre(vue));
    ASSERT_FALSE(Mots(vue).empty());
    for (Groupe const &g : Montres(vue))
        for (MotRime *m : g.mots)
            EXPECT_TRUE(m->DonneTranscriptionPhon(2) != nullptr) << to_string(m->DonneChaineMot());
    EXPECT_FALSE(vue->DonneTexteCardinalite().isEmpty());
    syllabes->setCurrentIndex(IndexDonnee(syllabes, 0));
    ASSERT_TRUE(AttendsFiltre(vue));

    // Category: the first one the list offers.
    QComboBox *const categories = vue->DonneComboCategories();
    ASSERT_GE(categories->count(), 2);
    QString const categorie = categories->itemData(1).toString();
    categories->setCurrentIndex(1);
    ASSERT_TRUE(AttendsFiltre(vue));
    ASSERT_FALSE(Mots(vue).empty());
    for (Groupe const &g : Montres(vue))
        for (MotRime *m : g.mots)
            EXPECT_EQ(QString(m->DonneCategPourFiltre()), categorie);
    categories->setCurrentIndex(0);
    ASSERT_TRUE(AttendsFiltre(vue));
    std::size_t const sansQuasi = Mots(vue).size();

    // The quasi-rhymes: ticked, their groups come, once.
    Coche(vue->DonneCaseQuasiRimes());
    ASSERT_TRUE(vue->DonneCaseQuasiRimes()->isChecked());
    ASSERT_TRUE(AttendsFiltre(vue));
    ASSERT_TRUE(vue->DonneCtrl()->DonneStructure()->ContientQuasiRimes());
    auto const quasi = [&] {
        std::set<GroupeRimes *> vus;
        std::size_t n = 0;
        for (Groupe const &g : Montres(vue))
            if (g.groupe && g.groupe->EstGroupeQuasiRimes()) {
                vus.insert(g.groupe);
                ++n;
            }
        EXPECT_EQ(vus.size(), n);
        return n;
    };
    std::size_t const nQuasi = quasi();
    EXPECT_GT(nQuasi, 0u);
    EXPECT_GT(Mots(vue).size(), sansQuasi);
    Coche(vue->DonneCaseQuasiRimes());
    ASSERT_TRUE(AttendsFiltre(vue));
    EXPECT_EQ(quasi(), 0u);
    Coche(vue->DonneCaseQuasiRimes());
    ASSERT_TRUE(AttendsFiltre(vue));
    EXPECT_EQ(quasi(), nQuasi) << "the quasi-rhymes came twice";
    Coche(vue->DonneCaseQuasiRimes());
    ASSERT_TRUE(AttendsFiltre(vue));

    // The lowest threshold shows more words.
    vue->DonneCurseurFrequence()->setValue(0);
    ASSERT_TRUE(AttendsFiltre(vue));
    std::size_t const seuilBas = Mots(vue).size();
    EXPECT_GE(seuilBas, sansQuasi);
    vue->DonneCurseurFrequence()->setValue(FenRime::PositionDeSeuil(30));
    ASSERT_TRUE(AttendsFiltre(vue));

    // Lexical field: the filter field's second mode, a word typed; only the
    // rhymes of that word's field stay.
    DChampRecherche *const champ = vue->DonneBarreFiltre()->PreteComboDeRecherche();
    ASSERT_NE(champ, nullptr);
    emit champ->SignalModeRechercheChangay(1);
    champ->lineEdit()->setFocus();
    QTest::keyClicks(champ->lineEdit(), QStringLiteral("famille"));
    // The propositions come in the list under the field; Return takes the first.
    ASSERT_TRUE(AttendsQue([&] { return vue->DonneListeChoix()->isVisible(); }, 30000));
    EXPECT_TRUE(vue->DonneCtrl()->DonneMotsChampLexical().empty()) << "nothing is chosen before the user does";
    QTest::keyClick(champ->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([&] { return !vue->DonneCtrl()->DonneMotsChampLexical().empty(); }, 30000));
    EXPECT_FALSE(vue->DonneListeChoix()->isVisible());
    EXPECT_TRUE(champ->lineEdit()->text().isEmpty());
    // The word chosen shows as a pill of the filter bar.
    ASSERT_EQ(vue->DonneCtrl()->DonneMotsChampLexical().size(), 1u);
    QString const fragment = QString(vue->DonneCtrl()->DonneMotsChampLexical().front()->DonneFragmentEncoday(false));
    ASSERT_TRUE(AttendsFiltre(vue));
    std::set<QString> const champLexical = Mots(vue);
    EXPECT_LT(champLexical.size(), sansQuasi);
    for (Groupe const &g : Montres(vue))
        for (MotRime *m : g.mots)
            EXPECT_NE(m->DonneCaracteristiques() & MotRime::kcmrChampLexical, 0) << to_string(m->DonneChaineMot());
    // Closing the pill gives the word up; the rhymes come back.
    emit vue->DonneBarreFiltre()->PastilleASupprimer(fragment);
    EXPECT_TRUE(vue->DonneCtrl()->DonneMotsChampLexical().empty());
    ASSERT_TRUE(AttendsFiltre(vue));
    EXPECT_EQ(Mots(vue).size(), sansQuasi);
    emit champ->SignalModeRechercheChangay(0);
    ASSERT_TRUE(AttendsFiltre(vue));
    EXPECT_TRUE(vue->DonneCtrl()->DonneMotsChampLexical().empty());
    EXPECT_EQ(Mots(vue).size(), sansQuasi);

    // Choosing a syllable count to come back to, then an English word.
    syllabes->setCurrentIndex(IndexDonnee(syllabes, 2));
    ASSERT_TRUE(AttendsFiltre(vue));
    // The rhymes tool of the command line on an English word.
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Rimes"), QStringLiteral("-c"), QStringLiteral("light"),
                  QStringLiteral("-l"), QStringLiteral("en")});
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("light"); })) << Vedette(f).toStdString();
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue; }));
    ASSERT_TRUE(AttendsQue([&] { return MotsDesGroupes(vue).count(QStringLiteral("night")) == 1; }, 30000))
        << Mots(vue).size();
    EXPECT_EQ(vue->DonneFiltre().options.frequenceMinimale, 6u);
    EXPECT_EQ(vue->DonneFiltre().options.nbSyllabes, 0u);

    // Back to French: the French filter as it was.
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Rimes"), QStringLiteral("-c"), QStringLiteral("maison"),
                  QStringLiteral("-l"), QStringLiteral("fr")});
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("maison"); })) << Vedette(f).toStdString();
    EXPECT_EQ(f->DonneVueCourante(), vue);
    ASSERT_TRUE(AttendsQue([&] { return MotsDesGroupes(vue).count(QStringLiteral("saison")) == 1; }, 30000));
    EXPECT_EQ(vue->DonneFiltre().options.nbSyllabes, 2u);
    EXPECT_EQ(vue->DonneFiltre().options.frequenceMinimale, 30u);
}
