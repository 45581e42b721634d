// Translating on a language switch: the other language's button lists the
// current word's translations, and Alt held inverts the user's choice of
// translating.

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionary-works/OuvrageAbstrait.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/works/FenOuvrageHTML.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

QString Tr(std::string_view texte) { return QString(UniChaine(TraduisTexteQuorvel(texte))); }

// The static is built at first use. While it is empty, ModificateursCourants asks the keyboard, so
// setting an empty function brings the keyboard back.
std::function<Qt::KeyboardModifiers()> &SourceModificateurs()
{
    static std::function<Qt::KeyboardModifiers()> source;
    return source;
}

eLangue Autre(eLangue l) { return l == eLangue::Francais ? eLangue::Anglais : eLangue::Francais; }

} // namespace

Qt::KeyboardModifiers FenDictionnaires::ModificateursCourants()
{
    // The query reads the keys held at this moment, where the state kept from received events
    // could miss an Alt pressed while another window had the keyboard.
    return SourceModificateurs() ? SourceModificateurs()() : QGuiApplication::queryKeyboardModifiers();
}

void FenDictionnaires::MetsModificateursCourants(std::function<Qt::KeyboardModifiers()> source)
{
    SourceModificateurs() = std::move(source);
}

bool FenDictionnaires::Traduit()
{
    ReglagesQuorvel const *const reglages = ReglagesQuorvel::Instance();
    Reglage const *const r =
        reglages ? reglages->ReglagePourCle(UniChaine(u"preferences/interfaceGenerale/basculeTraductionActivee"))
                 : nullptr;
    // Without the setting, switching translates, as it does by default.
    bool const traduire = r ? r->ValeurBooleen() : true;
    // Alt inverts the setting: on with Alt held gives false, off with Alt held gives true.
    return (ModificateursCourants() & Qt::AltModifier) ? !traduire : traduire;
}

// Traduit is asked once, so that the list, the buttons and the tooltips agree even if Alt is
// released meanwhile. The menu is filled first, because the buttons depend on its number of
// entries.
void FenDictionnaires::PriseMetsAJourMenuTraductions()
{
    if (!menuTraductions || !basculeLangue)
        return;
    menuTraductions->clear();
    bool const traduire = Traduit();
    eLangue const autre = Autre(langue);
    if (traduire && ctrl)
        for (auto const &t : ctrl->DonneTraductions(autre))
            if (t)
                menuTraductions->addAction(QString(t->ChaineMotSansAffixes()));
    // The menu goes to the other language's button from two translations up; a single one leaves
    // nothing to choose, and the button stays a plain switch. The current language's button is
    // given no menu, which also takes away one it held before a switch.
    for (eLangue l : {eLangue::Francais, eLangue::Anglais})
        if (auto *const bouton = qobject_cast<QPushButton *>(basculeLangue->DonneBouton(QVariant(static_cast<int>(l)))))
            bouton->setMenu(l == autre && menuTraductions->actions().size() > 1 ? menuTraductions : nullptr);
    QString const francais = traduire
                                 ? Tr("Passer au français en traduisant le mot en vedette (alt-clic pour ne pas traduire)")
                                 : Tr("Passer au français (alt-clic pour traduire)");
    QString const anglais = traduire
                                ? Tr("Passer à l’anglais en traduisant le mot en vedette (alt-clic pour ne pas traduire)")
                                : Tr("Passer à l’anglais (alt-clic pour traduire)");
    // The button of the language already shown gets an empty tooltip, as there is nothing to
    // switch to.
    basculeLangue->MetsTooltipSurBouton(QVariant(static_cast<int>(eLangue::Francais)),
                                        UniChaine(langue == eLangue::Francais ? QString() : francais));
    basculeLangue->MetsTooltipSurBouton(QVariant(static_cast<int>(eLangue::Anglais)),
                                        UniChaine(langue == eLangue::Anglais ? QString() : anglais));
    basculeLangue->AjusterAffichageMenuBoutons(QVariant(static_cast<int>(autre)),
                                               traduire && menuTraductions->actions().size() > 1);
}

void FenDictionnaires::PriseSelectionneTraduction(QAction *action)
{
    if (!action || !ctrl)
        return;
    // The text is taken out of the action before the language changes, since a refresh of the menu
    // clears its actions.
    QString const texte = NettoieVedette(action->text());
    if (texte.isEmpty())
        return;
    // The target is worked out once, before the switch, so that the switch and the search name the
    // same language.
    eLangue const autre = Autre(langue);
    // The translation is the headword: no second translation on the way.
    MetsLangueAvecOptions(autre, true, false, false);
    InterfaceRovavo_OptionRecherche options;
    options.Langue = autre;
    ChangeVedette(texte, nullptr, QorvDefs::kDicoDefinitions, -1, options);
}

// True when the result on display is already in the new language and spelled like texte, letter
// case aside: with "Table" shown as an English result, "table" towards English gives true. Without
// a current word the answer is false.
bool FenDictionnaires::EstMemeMotAutreLangue(UniChaine const &texte, eLangue nouvelle) const
{
    InterfaceRovavo_MotResultat const *const montre = ctrl ? ctrl->DonneMotCourant() : nullptr;
    return montre && montre->DonneLangue() == nouvelle &&
           QString(montre->ChaineMotSansAffixes()).compare(QString(texte), Qt::CaseInsensitive) == 0;
}

void FenDictionnaires::AnnonceAucuneTraduction()
{
    // dernierAvis keeps the plain text, and the alert gets an HTML-escaped copy. The alert has no
    // buttons, hence the empty callback.
    dernierAvis = Tr("Aucune traduction");
    DAlerteInfo const alerte(DAlerteInfo::kAutre, UniChaine(dernierAvis.toHtmlEscaped()), 2.5f, false);
    DAlerte(this, alerte, 0, DDialogue::eBoutons(0), DDialogue::eBoutons(0), [](DDialogue::eBoutons) {});
}

void FenDictionnaires::PriseBasculeTraductions()
{
    // Only a user of both languages sees translations at all.
    PrefsLingPub const *const ling = contextePerso ? &contextePerso->DonnePrefs() : nullptr;
    // Without personal preferences, or for a user of one language, neither the refresh nor the
    // saving below takes place.
    if (!ling || !ling->DonneEstMultilingue())
        return;
    Rafraichis();
    if (PrefsQt *const prefs = PrefsQt::InstanceSiExiste()) {
        prefs->SauvegardeSection(UniChaine());
        prefs->Ecris(false);
    }
}

void FenDictionnaires::PriseMetAJourMenuAffichage()
{
    QAction *const action = Action(kActionMasquerTraductions);
    PrefsQt *const prefs = PrefsQt::InstanceSiExiste();
    if (!action || !prefs)
        return;
    // The entry hides: ticked when the work's translations are not shown.
    bool const affichees = TypeCourant() == QorvDefs::kDicoCooccurrences ? prefs->DonneAfficheTraductionsCooc()
                                                                        : prefs->DonneAfficheTraductionsDefs();
    action->setChecked(!affichees);
}

void FenDictionnaires::PriseActiveSousMenuLangue(bool active)
{
    if (QAction *const sousMenu = Action(kActionSousMenuLangue))
        sousMenu->setEnabled(active);
}

void FenDictionnaires::BasculeMasquerTraductions()
{
    QAction *const action = Action(kActionMasquerTraductions);
    if (!action)
        return;
    // The action's tick is the state wanted. An HTML view is told directly; otherwise the
    // preference is flipped if it disagrees. To hide (true) while translations are shown (true) is
    // a disagreement, so the two being equal calls for the flip; to hide what is already hidden
    // changes nothing.
    bool const masquer = action->isChecked();
    CtrlDictionnaires *const courant = CtrlCourant();
    OuvrageAbstrait *const vue = DonneVueCourante();
    if (auto *const html = dynamic_cast<FenOuvrageHTML *>(vue)) {
        html->MetsMasquerTraductions(masquer);
    } else if (PrefsQt *const prefs = PrefsQt::InstanceSiExiste(); prefs && masquer == prefs->DonneAfficheTraductionsDefs()) {
        prefs->BasculerAfficheTraductionsDefs();
        PriseBasculeTraductions();
    }
    // A definitions pane fed by the current work takes it again at the next
    // refresh, with the translations as now set.
    if (vue && courant && vue->ACtrlDefinitions(courant))
        vue->OublieCtrlDefinitions(courant);
}
