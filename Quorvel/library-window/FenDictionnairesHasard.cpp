// The discover button of the dictionaries window: a word drawn at random
// from the dictionaries, of the kind the user chose in its menu.

#include <memory>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>
#include <QToolTip>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

// Builds an exclusive menu of word kinds, draws a word of the ticked kind and opens it in the work
// that suits it. CreeMenuDecouvrir stores each kind's number in its action, and
// PriseChoisirMotHasard reads it back into categorieHasard, which outlives the click.
// PriseChoisirMotHasardBouton follows the same path with the ticked action, so the button draws
// again from the kind last chosen.
QString Tr(std::string_view texte) { return QString(UniChaine(TraduisTexteQuorvel(texte))); }

struct Categorie {
    char const *texte; // null: a separator
    // PriseChoisirMotHasard tests 7, 8 and 11 as literals, so a renumbered row must be changed
    // there too; the order of the rows is free.
    int numero;
};

// The menu's order.
Categorie const kCategories[] = {
    {"Une nouvelle entrée très récente", 9},
    {"Une nouvelle entrée assez récente", 10},
    {nullptr, -1},
    {"Un mot fréquent", 5},
    {"Un mot rare", 4},
    {"Un pays", 3},
    {"Une ville", 2},
    {"Un site du Patrimoine mondial", 6},
    {"Un personnage", 1},
    {"Une locution", 11},
    {"Un proverbe", 8},
    {"N’importe lequel", 0},
    {nullptr, -1},
    {"Une remarque étymologique", 7},
};

} // namespace

void FenDictionnaires::CreeMenuDecouvrir()
{
    // A second call leaves at once, so the menu is not filled twice and the user's tick does not
    // go back to 0.
    if (groupeCategoriesHasard)
        return;
    groupeCategoriesHasard = new QActionGroup(menuDecouvrir);
    groupeCategoriesHasard->setExclusive(true);
    for (Categorie const &c : kCategories) {
        auto *const action = new QAction(groupeCategoriesHasard);
        if (!c.texte) {
            action->setSeparator(true);
        } else {
            action->setText(Tr(c.texte));
            action->setCheckable(true);
            action->setData(c.numero);
            action->setChecked(c.numero == 0);
        }
        groupeCategoriesHasard->addAction(action);
    }
    menuDecouvrir->addActions(groupeCategoriesHasard->actions());
}

void FenDictionnaires::PriseChoisirMotHasard(QAction *action)
{
    if (!ctrl)
        return;
    ctrl->OublieMotsParLangue();
    if (action) {
        bool ok = false;
        int const numero = action->data().toInt(&ok);
        // A null action, or one that carries no number, keeps the kind of the previous draw.
        if (ok && numero >= 0)
            categorieHasard = numero;
    }
    InterfaceRovavo_OptionRecherche options;
    options.Langue = ctrl->DonneLangueCourante();
    UniChaine complement;
    std::unique_ptr<InterfaceRovavo_MotResultat> mot;
    // Proverbs and locutions have draws of their own, which take complement. The other kinds go by
    // number, and one above 11 is drawn as 0: 12 draws with 0 while categorieHasard stays 12.
    if (categorieHasard == 8)
        mot.reset(ctrl->PigeProverbeAuHasard(complement));
    else if (categorieHasard == 11)
        mot.reset(ctrl->PigeLocutionAuHasard(complement));
    else
        mot.reset(ctrl->PigeMotAuHasard(categorieHasard > 11 ? 0 : categorieHasard));
    if (!mot || mot->EstVide()) {
        // Our data answers no draw of this kind: the user is told so, and the
        // button does not look broken.
        dernierAvis = Tr("Aucun mot de cette catégorie dans les dictionnaires installés");
        QToolTip::showText(boutonDecouvrir ? boutonDecouvrir->mapToGlobal(boutonDecouvrir->rect().bottomLeft())
                                           : mapToGlobal(QPoint()),
                           dernierAvis, boutonDecouvrir);
        return;
    }
    dernierAvis.clear();
    UniChaine const texte = mot->ChaineMot();
    ctrl->MemoriseTexteSaisi(texte);
    // Kind 7 is tested before the personal dictionary, so such a draw opens the history work
    // wherever the word comes from. The result stays owned by mot and is freed on return; the
    // calls below only borrow it.
    if (categorieHasard == 7)
        ctrl->OuvreOuvragePourMot(texte, mot.get(), QorvDefs::kDicoHistoire, options);
    else if (categorieHasard == 8)
        ctrl->OuvreDefinitionsPourProverbe(texte, mot.get(), complement, options);
    else if (mot->VientDeDicoPerso())
        ctrl->OuvreOuvragePourMot(texte, mot.get(), QorvDefs::kDicoDefinitions, options);
    else
        ctrl->OuvreDefinitionsPourMot(texte, mot.get(), options);
}

void FenDictionnaires::PriseChoisirMotHasardBouton()
{
    PriseChoisirMotHasard(groupeCategoriesHasard ? groupeCategoriesHasard->checkedAction() : nullptr);
}
