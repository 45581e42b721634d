// The word-result rows and their delegate: the two personal-dictionary rows'
// roles, texts and fields; accessible texts written when rows are built, never by
// painting; the delegate painting test items of each kind (through the item,
// with the standard background only when asked, the shortcut of a switch row)
// and giving their sizes; rows with no widget, an unknown widget type or an
// invalid language.

#include <gtest/gtest.h>

#include <memory>

#include <QAccessible>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "Quorvel/works/ListeMotsResultatsItemDelegate.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

// Stands in for the engine's word inside a result, replacing the neutral fixture's answer only for
// the fragment. The proposition row takes its key from that fragment, so a test can choose the
// key, "maison#1" for instance.
class MotAvecFragment : public fixture::MotResultatNeutre {
public:
    explicit MotAvecFragment(UniChaine f) : fragment(std::move(f)) {}
    // The flag is ignored, so the same fragment comes back whichever form the caller asks for.
    UniChaine DonneFragmentEncoday(bool) const override { return fragment; }
    // Returns a raw pointer that the caller must own. The copy carries the same fragment, so a row
    // built from a clone would get the same key.
    InterfaceRovavo_MotResultat *Clone() const override { return new MotAvecFragment(fragment); }

private:
    UniChaine fragment;
};

// Builds a result from literal texts. The first three pointers go straight into UniChaine without
// a check, so callers pass u"" for an empty text; only fragment may be null.
std::unique_ptr<Dictionnaire::MotResultat> ResultatEssai(char16_t const *mot, char16_t const *categorieLongue,
                                                         char16_t const *resume, char16_t const *fragment)
{
    auto resultat = std::make_unique<Dictionnaire::MotResultat>();
    resultat->texte = UniChaine(mot);
    resultat->categorieLongue = UniChaine(categorieLongue);
    resultat->resume = UniChaine(resume);
    // A null fragment leaves motResultat empty, which is the case of a result with no engine word.
    // It differs from an empty fragment, which would still create a word.
    if (fragment)
        resultat->motResultat = std::make_unique<MotAvecFragment>(UniChaine(fragment));
    return resultat;
}

// A row that fills itself with a colour and has a fixed size.
class ItemEssaiLigne : public ItemMenuRecherche {
public:
    // An invalid colour, QColor(), makes a row that paints nothing itself, so any pixel that
    // changes then comes from the delegate. The type may be a number no real row uses, as 42 and
    // 99 are below.
    ItemEssaiLigne(int type, QColor couleurFond, bool fondStandard)
        : ItemMenuRecherche(type), couleur(couleurFond), standard(fondStandard)
    {
    }
    void Dessine(QPainter &painter, QStyleOptionViewItem const &option) override
    {
        // The counter and the recorded font let a test prove that painting went through the
        // widget, how many times, and with which font.
        ++dessins;
        policeRecue = option.font;
        // Only the left half is filled, from the painter's origin. In a 200 by 30 row that covers
        // x from 0 to 99, so the right half still shows what was behind the widget.
        if (couleur.isValid())
            painter.fillRect(QRect(0, 0, option.rect.width() / 2, option.rect.height()), couleur);
    }
    QSize DonneTaille(QStyleOptionViewItem const &option) const override
    {
        policeTaille = option.font;
        // A fixed size unlike the 200 by 30 option rectangle, so a size hint of 120 by 24 can only
        // have come from the widget.
        return QSize(120, 24);
    }
    bool DessineFondStandard() const override { return standard; }

    QColor couleur;
    bool standard;
    int dessins = 0;
    QFont policeRecue;
    // Mutable because DonneTaille is const and still has to record the font it was given.
    mutable QFont policeTaille;
};

// The parameter type matters: it turns a pointer to a derived widget into
// std::shared_ptr<ItemMenuRecherche> before it enters the variant. A variant holding a shared_ptr
// to the derived class would give null when read back as the base. The returned item belongs to
// the caller until a model takes it.
QStandardItem *LigneAvecItem(std::shared_ptr<ItemMenuRecherche> item)
{
    auto *ligne = new QStandardItem;
    ligne->setData(QVariant::fromValue(std::move(item)), kRoleItemLigne);
    return ligne;
}

// Only English has its own label. French, the invalid language and any other one share the French
// label, so a row never lacks a text.
TEST(LignesResultats, LaBasculeDeLangueDitLaLangueEtPorteSesRoles)
{
    struct Cas {
        char const *nom;
        eLangue langue;
        char const *libelle;
    } const cas[] = {
        {"anglais", eLangue::Anglais, "Afficher les résultats anglais"},
        {"francais", eLangue::Francais, "Afficher les résultats français"},
        {"langue_invalide", eLangue::Invalide, "Afficher les résultats français"},
        {"autre_langue", eLangue::Autre, "Afficher les résultats français"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The factory returns a row that no model owns yet, so the unique_ptr frees it at the end
        // of each case.
        std::unique_ptr<QStandardItem> ligne(
            CreeItemMenuBasculeLangueDicoPerso(c.langue, UniChaine(u"porte"), InterfaceRovavo::OptionProposition()));
        EXPECT_EQ(ligne->data(kRoleCleLigne).toString(), QStringLiteral("basculeLangue"));
        EXPECT_EQ(ligne->data(kRoleRaccourciBascule).toString(), QStringLiteral("Ctrl+Shift+L"));
        EXPECT_EQ(ligne->data(kRoleMotBascule).toString(), QStringLiteral("porte"));
        // The role keeps the language exactly as given, even Invalide; the fall back to French
        // touches the label only.
        EXPECT_EQ(ligne->data(kRoleLangueBascule).value<eLangue>(), c.langue);
        // Checks the stored type by name, since readers ask the variant for exactly this
        // shared_ptr type and would get null from another one.
        EXPECT_EQ(QString::fromUtf8(ligne->data(kRoleItemLigne).metaType().name()),
                  QStringLiteral("std::shared_ptr<ItemMenuRecherche>"));
        // This copy keeps the widget alive while the raw pointer taken from it on the next line is
        // in use.
        auto const item = ligne->data(kRoleItemLigne).value<std::shared_ptr<ItemMenuRecherche>>();
        auto const *bascule = dynamic_cast<ItemMenuRechercheBasculeLangueDicoPerso const *>(item.get());
        ASSERT_NE(bascule, nullptr);
        EXPECT_EQ(bascule->DonneType(), ItemMenuRecherche::kTypeBasculeLangue);
        EXPECT_EQ(QString(bascule->DonneLibelle()), QString::fromUtf8(c.libelle));
        EXPECT_EQ(QString(bascule->DonneMot()), QStringLiteral("porte"));
        EXPECT_EQ(bascule->DonneRaccourci(), QStringLiteral("Ctrl+Shift+L"));
        EXPECT_EQ(bascule->DonneEcart(), 10);
        EXPECT_EQ(bascule->DonneValeur(), 1);
        EXPECT_EQ(bascule->DonneRetraitTitre(), 2);
        EXPECT_EQ(bascule->DonneRetraitItem(), 2);
        EXPECT_EQ(bascule->DonneMargeDroite(), 5);
        // The accessible text is there straight from the factory; MetsTextesAccessibles has not
        // been called here.
        EXPECT_EQ(ligne->data(Qt::AccessibleTextRole).toString(),
                  QString::fromUtf8(c.libelle) + QStringLiteral(", raccourci clavier Ctrl+Shift+L"));
    }
}

// Follows one result with tags and irregular spaces through the row: the displayed texts are
// cleaned, the HTML text keeps the markup as escaped characters, and the key comes from the engine
// word.
TEST(LignesResultats, LaPropositionNettoieSesTextesEtPartageLeResultat)
{
    std::unique_ptr<QStandardItem> ligne(CreeItemMenuPropositionDicoPerso(
        ResultatEssai(u"<b>maison</b>", u"nom féminin", u"  un <i>bâtiment</i>\n\t d'habitation  ", u"maison#1")));
    EXPECT_EQ(ligne->data(kRoleCleLigne).toString(), QStringLiteral("maison#1"));
    auto const item = ligne->data(kRoleItemLigne).value<std::shared_ptr<ItemMenuRecherche>>();
    auto const *proposition = dynamic_cast<ItemMenuRecherchePropositionDicoPerso const *>(item.get());
    ASSERT_NE(proposition, nullptr);
    EXPECT_EQ(proposition->DonneType(), ItemMenuRecherche::kTypeProposition);
    EXPECT_EQ(QString(proposition->DonneTexteMot()), QStringLiteral("maison"));
    QString const detail = proposition->DonneTexteDetail();
    EXPECT_FALSE(detail.contains(QLatin1Char('<')));
    EXPECT_FALSE(detail.contains(QStringLiteral("  ")));
    // The summary "  un <i>bâtiment</i>\n\t d'habitation  " must lose its tags and have the
    // newline, tab and space between words reduced to one space. The check uses contains, so it
    // does not settle what else the detail holds.
    EXPECT_TRUE(detail.contains(QStringLiteral("un bâtiment d'habitation"))) << detail.toStdString();
    EXPECT_TRUE(proposition->DonneAvecNote());
    EXPECT_FALSE(proposition->DonneAnagramme());
    EXPECT_FALSE(proposition->DonneTronque());
    EXPECT_EQ(proposition->DonneRetraitTitre(), 2);
    EXPECT_EQ(proposition->DonneMargeDroite(), 2);
    // The HTML text escapes the word as given.
    EXPECT_EQ(proposition->DonneTexteHtml(), QStringLiteral("<html>&lt;b&gt;maison&lt;/b&gt;</html>"));
    EXPECT_EQ(ligne->data(Qt::AccessibleTextRole).toString(), QStringLiteral("maison, nom féminin"));
    // The row shares the result: it lives as long as the row's widget.
    std::weak_ptr<Dictionnaire::MotResultat> const faible = proposition->DonneResultat();
    // Deleting the row drops its own reference, but item above still holds the widget. The result
    // must therefore survive through the widget alone; the test keeps only a weak pointer to it.
    ligne.reset();
    EXPECT_FALSE(faible.expired());
}

// A null result still gives a row with a proposition widget, so callers need no special case. Its
// texts are empty and its key role is unset, not an empty string.
TEST(LignesResultats, UnePropositionSansResultatALesTextesVides)
{
    std::unique_ptr<QStandardItem> ligne(CreeItemMenuPropositionDicoPerso(nullptr));
    auto const item = ligne->data(kRoleItemLigne).value<std::shared_ptr<ItemMenuRecherche>>();
    auto const *proposition = dynamic_cast<ItemMenuRecherchePropositionDicoPerso const *>(item.get());
    ASSERT_NE(proposition, nullptr);
    EXPECT_TRUE(QString(proposition->DonneTexteMot()).isEmpty());
    EXPECT_TRUE(QString(proposition->DonneTexteDetail()).isEmpty());
    EXPECT_TRUE(proposition->DonneTexteHtml().isEmpty());
    EXPECT_FALSE(ligne->data(kRoleCleLigne).isValid());
    // A result without an engine word keeps its texts but no key.
    std::unique_ptr<QStandardItem> sansMot(CreeItemMenuPropositionDicoPerso(ResultatEssai(u"mot", u"", u"", nullptr)));
    EXPECT_FALSE(sansMot->data(kRoleCleLigne).isValid());
    // The word and the category are joined by a comma even when the category is empty, hence the
    // trailing ", ".
    EXPECT_EQ(sansMot->data(Qt::AccessibleTextRole).toString(), QStringLiteral("mot, "));
}

// One row of each sort goes through MetsTextesAccessibles in a single pass. Expected texts are
// listed in row order, so a new row needs its text at the same position.
TEST(LignesResultats, TextesAccessiblesDeChaqueSorteDeLigne)
{
    QStandardItemModel modele;
    modele.appendRow(LigneAvecItem(std::make_shared<ItemMenuRechercheChaineTextuelle>(UniChaine(u"<b>mot</b> exact"))));
    modele.appendRow(CreeItemMenuPropositionDicoPerso(ResultatEssai(u"<i>porte</i>", u"verbe", u"", u"porte")));
    modele.appendRow(
        CreeItemMenuBasculeLangueDicoPerso(eLangue::Anglais, UniChaine(u"door"), InterfaceRovavo::OptionProposition()));
    modele.appendRow(LigneAvecItem(std::make_shared<ItemEssaiLigne>(42, QColor(), false)));
    modele.appendRow(new QStandardItem(QStringLiteral("sans widget")));
    // The widget role holds an integer here, so reading it as a widget pointer gives null and the
    // row gets no text.
    auto *typeInattendu = new QStandardItem;
    typeInattendu->setData(QVariant(17), kRoleItemLigne);
    modele.appendRow(typeInattendu);
    // Row 0 depends on this call, because LigneAvecItem stores only the widget. Rows 1 and 2 had
    // their texts from the factories and must come out unchanged.
    MetsTextesAccessibles(modele);
    QStringList const attendus = {QStringLiteral("mot exact"), QStringLiteral("porte, verbe"),
                                  QStringLiteral("Afficher les résultats anglais, raccourci clavier Ctrl+Shift+L"),
                                  QString(), QString(), QString()};
    for (int i = 0; i < attendus.size(); ++i) {
        SCOPED_TRACE(i);
        // An unset role reads as an empty string, so the last three rows pass whether the role is
        // missing or empty. The display text "sans widget" must not be used instead.
        EXPECT_EQ(modele.index(i, 0).data(Qt::AccessibleTextRole).toString(), attendus[i]);
    }
}

// Shares a view, a model and a delegate whose parent widget has an 11 point font. Peins passes 10
// points in the option, so the size a widget receives tells which font the delegate chose.
class DelegueLignes : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
        vue.setModel(&modele);
        delegue = std::make_unique<ListeMotsResultatsItemDelegate>(&vue, &parent);
    }
    QImage Peins(QModelIndex const &index, QStyle::State etat = QStyle::State_Enabled)
    {
        QImage image(200, 30, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        // Must come before the assignments below: initFrom fills the rectangle and state from the
        // view, and would overwrite the ones set for the test.
        option.initFrom(&vue);
        option.rect = QRect(0, 0, 200, 30);
        option.state = etat;
        option.font = QFont(QStringLiteral("DejaVu Sans"), 10);
        delegue->paint(&painter, option, index);
        return image;
    }
    // The option keeps its default font, so an 11 point font seen by the widget comes from the
    // delegate.
    QSize Taille(QModelIndex const &index)
    {
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 200, 30);
        return delegue->sizeHint(option, index);
    }

    QWidget parent;
    QListView vue;
    QStandardItemModel modele;
    // Declared last, so it is destroyed before the model, the view and the parent widget whose
    // pointers it was given.
    std::unique_ptr<ListeMotsResultatsItemDelegate> delegue;
};

TEST_F(DelegueLignes, LaLignePeintParSonWidgetAvecLaPoliceDuDelegue)
{
    auto item = std::make_shared<ItemEssaiLigne>(ItemMenuRecherche::kTypeChaineTextuelle, QColor(200, 30, 30), false);
    modele.appendRow(LigneAvecItem(item));
    QImage const image = Peins(modele.index(0, 0), QStyle::State_Enabled | QStyle::State_Selected);
    EXPECT_EQ(item->dessins, 1);
    // x = 50 lies in the half the widget fills, 0 to 99; x = 150, checked next, lies outside it.
    EXPECT_EQ(image.pixelColor(50, 15), QColor(200, 30, 30));
    // No standard background asked: the right half stays as it was, even selected.
    EXPECT_EQ(image.pixelColor(150, 15), QColor(Qt::white));
    EXPECT_EQ(item->policeRecue.family(), QStringLiteral("DejaVu Sans"));
    // 11 is the size of the delegate's parent font; 10 would mean that the option's font had been
    // passed through.
    EXPECT_EQ(item->policeRecue.pointSize(), 11);
    EXPECT_EQ(Taille(modele.index(0, 0)), QSize(120, 24));
    EXPECT_EQ(item->policeTaille.pointSize(), 11);
}

TEST_F(DelegueLignes, LeFondStandardSeulementQuandLeWidgetLeDemande)
{
    QColor const surlignage = vue.palette().color(QPalette::Active, QPalette::Highlight);
    // Counts pixels that match the highlight colour exactly, so blended edge pixels are left out.
    auto compteSurlignage = [&](QImage const &image) {
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                n += image.pixelColor(x, y) == surlignage ? 1 : 0;
        return n;
    };
    for (bool demande : {true, false}) {
        SCOPED_TRACE(demande);
        // Clearing deletes the row of the previous round, so index 0 is the new row.
        modele.clear();
        QStandardItem *ligne =
            LigneAvecItem(std::make_shared<ItemEssaiLigne>(ItemMenuRecherche::kTypeProposition, QColor(), demande));
        ligne->setText(QStringLiteral("proposition"));
        modele.appendRow(ligne);
        QImage const image = Peins(modele.index(0, 0), QStyle::State_Enabled | QStyle::State_Selected);
        // The widget paints nothing, so highlighted pixels can come only from the standard
        // background. The bound of 200 out of 6000 pixels is loose, because the style decides the
        // exact shape.
        if (demande)
            EXPECT_GT(compteSurlignage(image), 200);
        else
            EXPECT_EQ(compteSurlignage(image), 0);
    }
}

// Locates the shortcut by comparing two paintings of the same row, with and without the shortcut
// role, then measures the horizontal extent of the blue pixels that differ.
TEST_F(DelegueLignes, LaBasculeDessineSonRaccourciADroiteEnBleu)
{
    modele.appendRow(
        CreeItemMenuBasculeLangueDicoPerso(eLangue::Anglais, UniChaine(u"door"), InterfaceRovavo::OptionProposition()));
    QImage const image = Peins(modele.index(0, 0));
    // The row without its shortcut: the switch's own label is blue too.
    modele.item(0)->setData(QVariant(), kRoleRaccourciBascule);
    QImage const sansRaccourci = Peins(modele.index(0, 0));
    // The bounds start inverted, so the first match sets both, and droite stays at -1 when nothing
    // was found.
    int gauche = 200;
    int droite = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            QColor const c = image.pixelColor(x, y);
            if (c == sansRaccourci.pixelColor(x, y))
                continue;
            // Keeps clearly blue pixels and drops pale edge pixels: white has equal red and blue,
            // so it fails the first condition.
            if (c.blue() > c.red() + 60 && c.blue() > 120) {
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
            }
        }
    ASSERT_GE(droite, 0) << "no shortcut drawn";
    // Measured at 10 points, the option's size, not the 11 points handed to widgets.
    QFontMetrics const mesures(QFont(QStringLiteral("DejaVu Sans"), 10));
    int const largeur = mesures.boundingRect(QStringLiteral("Ctrl+Shift+L")).width();
    // The text must start its own width plus a 10 pixel margin from the right edge. Three pixels
    // of tolerance absorb the difference between the measured box and the drawn glyphs.
    EXPECT_NEAR(gauche, 200 - largeur - 10, 3);
    EXPECT_LE(droite, 200 - 10);
    EXPECT_GT(gauche, 100);
}

// Covers three ways of having no widget: no role, a role of another type, and a null pointer of
// the right type. Even selected, such rows leave the image white, and their size hint is invalid.
TEST_F(DelegueLignes, SansWidgetOuWidgetDUnTypeInconnuRienNEstPeint)
{
    modele.appendRow(new QStandardItem(QStringLiteral("nu")));
    auto *entier = new QStandardItem(QStringLiteral("entier"));
    entier->setData(QVariant(5), kRoleItemLigne);
    modele.appendRow(entier);
    auto *nul = new QStandardItem(QStringLiteral("nul"));
    nul->setData(QVariant::fromValue(std::shared_ptr<ItemMenuRecherche>()), kRoleItemLigne);
    modele.appendRow(nul);
    for (int i = 0; i < modele.rowCount(); ++i) {
        SCOPED_TRACE(i);
        QImage const image = Peins(modele.index(i, 0), QStyle::State_Enabled | QStyle::State_Selected);
        // Same size and format as the painted image, so the comparison depends on the pixels
        // alone.
        QImage blanche(image.size(), image.format());
        blanche.fill(Qt::white);
        EXPECT_EQ(image, blanche);
        EXPECT_FALSE(Taille(modele.index(i, 0)).isValid());
    }
    // A widget of a kind the delegate does not know is still painted by itself.
    auto inconnu = std::make_shared<ItemEssaiLigne>(99, QColor(10, 120, 10), false);
    modele.appendRow(LigneAvecItem(inconnu));
    EXPECT_EQ(Peins(modele.index(modele.rowCount() - 1, 0)).pixelColor(20, 10), QColor(10, 120, 10));
}

TEST_F(DelegueLignes, PeindreNEcritJamaisDansLeModele)
{
    modele.appendRow(
        CreeItemMenuBasculeLangueDicoPerso(eLangue::Francais, UniChaine(u"porte"), InterfaceRovavo::OptionProposition()));
    modele.appendRow(LigneAvecItem(std::make_shared<ItemMenuRechercheChaineTextuelle>(UniChaine(u"texte"))));
    // Created after the rows are added, so it counts only changes made while painting.
    QSignalSpy changements(&modele, &QStandardItemModel::dataChanged);
    for (bool actif : {false, true}) {
        // This state is global to the process, so it is switched off again after the loop. Both
        // values are tried because writing only when a screen reader is active would still be a
        // write.
        QAccessible::setActive(actif);
        for (int i = 0; i < modele.rowCount(); ++i)
            Peins(modele.index(i, 0));
    }
    QAccessible::setActive(false);
    EXPECT_EQ(changements.count(), 0);
    // The owner writes them when screen-reader support turns on.
    MetsTextesAccessibles(modele);
    EXPECT_EQ(modele.index(1, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("texte"));
}

TEST_F(DelegueLignes, SansParentLeDelegueALaPoliceParDefaut)
{
    // The fixture's delegate has a parent with an 11 point font, so a second one is needed to see
    // the default QFont.
    ListeMotsResultatsItemDelegate seul(&vue, nullptr);
    auto item = std::make_shared<ItemEssaiLigne>(ItemMenuRecherche::kTypeChaineTextuelle, QColor(), false);
    modele.appendRow(LigneAvecItem(item));
    QStyleOptionViewItem option;
    EXPECT_EQ(seul.sizeHint(option, modele.index(0, 0)), QSize(120, 24));
    EXPECT_EQ(item->policeTaille, QFont());
}

} // namespace
