// One keystroke of the search as you type: the menu's model filled with its
// rows (a title, 40 proposed words with their notes, an action and a language
// switch, each row holding its shared item in Qt::UserRole), then every row's
// size asked and the row drawn into a QImage, as the menu's delegate does.
// Beside it in the same run (MesureAlternee): the same number of plain-text
// rows filled into a QStandardItemModel and sized and painted by
// QStyledItemDelegate. Counters: lignes_par_s (the menu's rows per second),
// reference_lignes_par_s, and lignes_sur_qt (wall time over the reference's;
// aim for at most 4: a proposal draws rich text on two lines).
//
// Second row: the same menu painted through the drop-down's delegate
// (CompleteurAvanceeItemDelegate: the selection background, the shortcut, the
// tooltip and the spoken text written back), beside the items painting
// themselves without it, in the same run. Counter delegue_sur_items: aim for at
// most 1.1, the delegate's own work staying small beside the items'.

#include <benchmark/benchmark.h>

#include <memory>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTreeView>

#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "Quorvel/library-window/CompleteurAvanceeItemDelegate.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "benchmarks/MesureAlternee.h"

namespace {

// The eight entries of kMots are cycled to reach this count, so each word is proposed five times
// in one menu.
constexpr int kPropositions = 40;
// The 3 stands for the title, the action and the language switch. RemplisMenu and RemplisSimple
// must both append this many rows, because the counters multiply by this constant and not by the
// models' rowCount.
constexpr int kLignes = kPropositions + 3;
constexpr int kLargeur = 360;

struct Mot {
    char16_t const *mot;
    char16_t const *note;
};

// Every word begins with "port", the text given to the proposals as the one typed. Only the menu
// uses the notes, whose tags make it handle markup; the plain reference takes the word alone.
Mot const kMots[] = {
    {u"porte", u"<s>n.</s> f. Ouverture permettant d'entrer dans un lieu"},
    {u"portail", u"<s>n.</s> m. Grande porte, souvent <i>monumentale</i>"},
    {u"portant", u"<s>adj.</s> Qui porte, qui soutient une charge"},
    {u"portatif", u"<s>adj.</s> Que l'on peut porter facilement avec soi"},
    {u"portefeuille", u"<s>n.</s> m. Étui où l'on range ses billets<pn>et ses papiers</pn>"},
    {u"porter", u"<s>v.</s> Soutenir un poids, tenir quelque chose sur soi"},
    {u"porteur", u"<s>n.</s> Personne qui porte les bagages<sub>1</sub>"},
    {u"portier", u"<s>n.</s> m. Personne qui garde l'entrée d'un immeuble"},
};

std::shared_ptr<ItemMenuRecherche> Proposition(int i)
{
    // The index wraps round the table: i = 10 gives 10 % 8 = 2, "portant".
    Mot const &m = kMots[i % std::size(kMots)];
    auto resultat = std::make_shared<Dictionnaire::MotResultat>();
    resultat->texte = UniChaine(m.mot);
    resultat->resume = UniChaine(m.note);
    resultat->etiquette = UniChaine(u"nom");
    // The flag falls on i = 0, 5, ... 35, so 8 of the 40 proposals carry it.
    resultat->drapeaux = i % 5 == 0 ? Dictionnaire::MotResultat::kDrapeauVert : 0;
    return std::make_shared<ItemMenuRechercheProposition>(std::move(resultat), true, false, UniChaine(u"port"));
}

void AjouteItem(QStandardItemModel &modele, std::shared_ptr<ItemMenuRecherche> item)
{
    auto *ligne = new QStandardItem;
    // The parameter has already converted the pointer to the base type, so every row's variant
    // holds the same type whatever the item's class, and one reader, DonneItemMenuRecherche,
    // serves them all.
    ligne->setData(QVariant::fromValue(std::move(item)), Qt::UserRole);
    // The model takes ownership of the row, which is why nothing here deletes it; the next clear()
    // does.
    modele.appendRow(ligne);
}

void RemplisMenu(QStandardItemModel &modele)
{
    // Clearing destroys the previous round's rows and their references to the items. This runs
    // inside the measured lambdas, so a keystroke's time includes discarding the old menu.
    modele.clear();
    AjouteItem(modele, std::make_shared<ItemMenuRechercheTitre>(UniChaine(u"Mot commence par")));
    for (int i = 0; i < kPropositions; ++i)
        AjouteItem(modele, Proposition(i));
    AjouteItem(modele, std::make_shared<ItemMenuRechercheMotProche>(UniChaine(u"port")));
    AjouteItem(modele, std::make_shared<ItemMenuRechercheBasculeLangue>(UniChaine(u"Résultats anglais"),
                                                                       UniChaine(u"port"),
                                                                       InterfaceRovavo::OptionProposition(), 1));
}

void RemplisSimple(QStandardItemModel &modele)
{
    modele.clear();
    modele.appendRow(new QStandardItem(QStringLiteral("Mot commence par")));
    for (int i = 0; i < kPropositions; ++i)
        modele.appendRow(new QStandardItem(QString::fromUtf16(kMots[i % std::size(kMots)].mot)));
    modele.appendRow(new QStandardItem(QStringLiteral("Tous les résultats")));
    modele.appendRow(new QStandardItem(QStringLiteral("Résultats anglais")));
}

// Builds the option a view would normally prepare, since no view is shown here. The font and state
// are set after initFrom because initFrom fills them from the widget; the fixed state keeps focus
// or hover out of the comparison. The caller still has to set rect for each row. The option keeps
// a bare pointer to the view, which must outlive it.
QStyleOptionViewItem OptionDe(QWidget const &vue)
{
    QStyleOptionViewItem option;
    option.initFrom(&vue);
    option.widget = &vue;
    option.font = QApplication::font();
    option.state = QStyle::State_Enabled;
    return option;
}

void BM_MenuUneFrappe(benchmark::State &etat)
{
    QListView vueMenu;
    QListView vueSimple;
    QStandardItemModel menu;
    QStandardItemModel simple;
    QStyledItemDelegate standard;
    // Allows an average of 40 pixels a row, 1,720 in all. Nothing bounds y below, and a row drawn
    // past the bottom edge would be clipped and cost less, so taller rows need a taller image.
    QImage image(kLargeur, 40 * kLignes, QImage::Format_ARGB32_Premultiplied);

    auto const peinsMenu = [&] {
        RemplisMenu(menu);
        // The painter ends with the lambda, which frees the image for the other contender: a
        // QImage accepts one active painter at a time.
        QPainter p(&image);
        QStyleOptionViewItem option = OptionDe(vueMenu);
        int y = 0;
        for (int r = 0; r < menu.rowCount(); ++r) {
            std::shared_ptr<ItemMenuRecherche> const item =
                DonneItemMenuRecherche(menu.index(r, 0).data(Qt::UserRole));
            // A skipped row leaves y unchanged, but the counters would still count it.
            if (!item)
                continue;
            // The width has to be known before the size is asked, as wrapped text depends on it;
            // the height stays 0 until the item answers.
            option.rect = QRect(0, y, kLargeur, 0);
            QSize const taille = item->DonneTaille(option);
            option.rect.setHeight(taille.height());
            // The item draws at the origin and the painter is moved instead. Without the save and
            // restore the shifts would add up: with rows 30 high, the third would land at 90
            // instead of 60.
            p.save();
            p.translate(0, y);
            QStyleOptionViewItem pourItem(option);
            pourItem.rect.moveTo(0, 0);
            item->Dessine(p, pourItem);
            p.restore();
            y += taille.height();
        }
        benchmark::DoNotOptimize(y);
    };
    auto const peinsSimple = [&] {
        RemplisSimple(simple);
        QPainter p(&image);
        QStyleOptionViewItem option = OptionDe(vueSimple);
        int y = 0;
        for (int r = 0; r < simple.rowCount(); ++r) {
            QModelIndex const index = simple.index(r, 0);
            option.rect = QRect(0, y, kLargeur, 0);
            QSize const taille = standard.sizeHint(option, index);
            option.rect.setHeight(taille.height());
            // The painter is not moved here: QStyledItemDelegate draws at the rectangle's own
            // position.
            standard.paint(&p, option, index);
            y += taille.height();
        }
        benchmark::DoNotOptimize(y);
    };

    bancs::MesureAlternee<2> mesure;
    double tempsMenu = 0;
    double tempsSimple = 0;
    for (auto _ : etat) {
        image.fill(Qt::white);
        // The order sets the indices used below: 0 is the plain reference, 1 the menu.
        mesure.Tour(peinsSimple, peinsMenu);
        tempsSimple += mesure.DernierReel(0);
        tempsMenu += mesure.DernierReel(1);
    }
    // With 100 iterations this is 4,300 rows; painted in 0.05 s they give 86,000 rows per second.
    // A total time of zero reports 0 instead of dividing.
    double const lignes = static_cast<double>(kLignes) * static_cast<double>(etat.iterations());
    etat.counters["lignes_par_s"] = tempsMenu > 0 ? lignes / tempsMenu : 0;
    etat.counters["reference_lignes_par_s"] = tempsSimple > 0 ? lignes / tempsSimple : 0;
    mesure.Ratio(etat, 1, "lignes_sur_qt");
}

// The items of the menu painting themselves, as the delegate has them paint.
void PeinsItems(QStandardItemModel &menu, QImage &image, QWidget const &vue)
{
    QPainter p(&image);
    QStyleOptionViewItem option = OptionDe(vue);
    int y = 0;
    for (int r = 0; r < menu.rowCount(); ++r) {
        std::shared_ptr<ItemMenuRecherche> const item = DonneItemMenuRecherche(menu.index(r, 0).data(Qt::UserRole));
        if (!item)
            continue;
        option.rect = QRect(0, y, kLargeur, 0);
        QSize const taille = item->DonneTaille(option);
        option.rect.setHeight(taille.height());
        p.save();
        p.translate(0, y);
        QStyleOptionViewItem pourItem(option);
        pourItem.rect.moveTo(0, 0);
        item->Dessine(p, pourItem);
        p.restore();
        y += taille.height();
    }
    benchmark::DoNotOptimize(y);
}

void BM_MenuParLeDelegue(benchmark::State &etat)
{
    QTreeView vueDelegue;
    QListView vueItems;
    auto *delegue = new CompleteurAvanceeItemDelegate(&vueDelegue);
    // One model each, so that what the delegate writes into its rows never reaches the rows
    // painted without it.
    QStandardItemModel menu;
    QStandardItemModel items;
    QImage image(kLargeur, 40 * kLignes, QImage::Format_ARGB32_Premultiplied);
    // As with a screen reader listening: the delegate's heaviest path.
    AccessibiliteOuvrages::ForceActive(true);

    auto const peinsDelegue = [&] {
        RemplisMenu(menu);
        QPainter p(&image);
        QStyleOptionViewItem option = OptionDe(vueDelegue);
        int y = 0;
        for (int r = 0; r < menu.rowCount(); ++r) {
            QModelIndex const index = menu.index(r, 0);
            option.rect = QRect(0, y, kLargeur, 0);
            QSize const taille = delegue->sizeHint(option, index);
            option.rect.setHeight(taille.height());
            // Row 1, the first proposal under the title, is the selected one. The state is set
            // again on every row because the option is reused; otherwise the selection would stay
            // on for the rows after it.
            option.state = r == 1 ? QStyle::State_Enabled | QStyle::State_Selected : QStyle::State_Enabled;
            delegue->paint(&p, option, index);
            y += taille.height();
        }
        benchmark::DoNotOptimize(y);
    };
    auto const peinsItems = [&] {
        // Refilled like the delegate's model, so both times include the same filling and the ratio
        // compares whole passes.
        RemplisMenu(items);
        PeinsItems(items, image, vueItems);
    };

    bancs::MesureAlternee<2> mesure;
    double tempsDelegue = 0;
    double tempsItems = 0;
    for (auto _ : etat) {
        image.fill(Qt::white);
        mesure.Tour(peinsItems, peinsDelegue);
        tempsItems += mesure.DernierReel(0);
        tempsDelegue += mesure.DernierReel(1);
    }
    // The setting is reached through a static call and outlives this function, so it is released
    // once the last paint is done, before another benchmark can run under it.
    AccessibiliteOuvrages::ForceActive(std::nullopt);
    double const lignes = static_cast<double>(kLignes) * static_cast<double>(etat.iterations());
    etat.counters["lignes_par_s"] = tempsDelegue > 0 ? lignes / tempsDelegue : 0;
    etat.counters["reference_lignes_par_s"] = tempsItems > 0 ? lignes / tempsItems : 0;
    mesure.Ratio(etat, 1, "delegue_sur_items");
}

} // namespace

BENCHMARK(BM_MenuUneFrappe)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuParLeDelegue)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // Must come before QApplication, whose constructor picks the platform plugin; offscreen needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QFont police(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps text heights independent of the screen's resolution. OptionDe reads
    // this application font, so it must be set before the benchmarks run.
    police.setPixelSize(13);
    QApplication::setFont(police);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
