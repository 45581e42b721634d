// The context menu shared by the works of the dictionaries window: the
// selection looked up in the current work, the definitions or the synonyms,
// the replacements, the other language, find, copy and paste.

#include <QAbstractItemView>
#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QVariantMap>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/CtrlOuvrages.h"
#include "Quorvel/dictionary-works/OuvrageAbstrait.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/shell-windows/DPopOver.h"
#include "libparlance/engine/ContextePerso.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace {

// Rebuilds one shared context menu at each opening and carries out the look-ups chosen in it. The
// two PriseAfficheMenuContextuel slots call PrepareMenuContextuel, which empties the old menu,
// then adds look-ups, replacements and the window's own actions, before the menu pops up. Each
// look-up action carries its selection, work and fragment in its data, and ActionOuvrageDef reads
// them back to change the headword. The look-up actions and the submenus belong to the window's
// lists and live until the next rebuild.
QString Tr(std::string_view texte) { return QString(UniChaine(TraduisTexteQuorvel(texte))); }

// Selections beyond this many get no action: the menu stays usable whatever
// a work offers.
constexpr int kMaxSelectionsMenu = 20;
// The language menu's entry that shows the content in the other language.
constexpr int kActionAutreLangue = 206;

} // namespace

// Climbs from the object itself through its parents and returns the nearest HTML viewer, or null
// when there is none or the object is null.
DAfficheurHtmlAbstraitPourQuorvel *FenDictionnaires::EstDansAfficheurHtml(QObject *objet)
{
    for (QObject *o = objet; o != nullptr; o = o->parent())
        if (auto *const afficheur = dynamic_cast<DAfficheurHtmlAbstraitPourQuorvel *>(o))
            return afficheur;
    return nullptr;
}

void FenDictionnaires::VideMenuContextuel()
{
    if (menuContextuel)
        menuContextuel->clear();
    // The look-up actions are created without a parent, so clearing the menu does not free them
    // and they must be deleted here. This happens at the next rebuild rather than when the menu
    // closes, because popup returns before the user has chosen.
    for (std::vector<QAction *> *v : {&actionsOuvrageCourant, &actionsDefinitions, &actionsSynonymes}) {
        qDeleteAll(*v);
        v->clear();
    }
    qDeleteAll(sousMenusContextuels);
    sousMenusContextuels.clear();
}

void FenDictionnaires::AjouteEntreesRemplacement(QMenu *menu)
{
    if (!menu || !remplacementPossible || propositionsRemplacement.isEmpty())
        return;
    if (propositionsRemplacement.size() == 1) {
        // A single proposal needs no submenu: the window's internal action is reused, with index 0
        // as its data. It goes into none of the lists that VideMenuContextuel deletes.
        QAction *const a = ActionInterne(kActionRemplacerSelection);
        a->setText(QString(DonneInfobulleRemplacement(UniChaine(RaccourcisLibelle(propositionsRemplacement.front())))));
        a->setData(0);
        menu->addAction(a);
        return;
    }
    auto *const sousMenu = new QMenu(Tr("Remplacer dans le texte par"), menu);
    sousMenusContextuels.push_back(sousMenu);
    // The label may be shortened, so the data holds the position in propositionsRemplacement:
    // three proposals get 0, 1 and 2. These actions belong to the submenu and go with it.
    for (int i = 0; i < propositionsRemplacement.size(); ++i)
        sousMenu->addAction(RaccourcisLibelle(propositionsRemplacement.at(i)))->setData(i);
    connect(sousMenu, &QMenu::triggered, this, &FenDictionnaires::PriseActionRemplacement, Qt::UniqueConnection);
    menu->addMenu(sousMenu);
}

// Only genre 5 changes the result: the text selected in bulleDef then comes before the displayed
// headword. Without a menu or a controller, the old entries are still removed and nothing is
// added.
void FenDictionnaires::PrepareMenuContextuel(int genre)
{
    VideMenuContextuel();
    if (!menuContextuel || !ctrl)
        return;
    CtrlOuvragesDictionnaires *const ouvrages = ctrl->DonneCtrlOuvrages();
    CtrlDictionnaires *courant = ouvrages ? ouvrages->DonneOuvrageCourant() : nullptr;
    if (courant) {
        // The selected strings (the combinations view offers none here yet).
        QStringList selections;
        QString const bulle = genre == 5 && bulleDef ? QString(bulleDef->DonneTexteSelectionne()) : QString();
        QString const vedette = !bulle.trimmed().isEmpty() ? bulle : QString(courant->DonneVedetteAffichee());
        // A blank headword leaves the list empty, so no look-up is offered but the rest of the
        // menu is still built.
        if (!vedette.trimmed().isEmpty())
            selections << vedette;
        // The antonyms send the look-ups to the synonyms.
        if (courant->DonneTypeOuvrage() == QorvDefs::kDicoAntonymes)
            if (CtrlDictionnaires *s = ouvrages->DonneCtrlOuvrage(QorvDefs::kDicoSynonymes))
                courant = s;
        // Type, view and fragment are read after the switch from antonyms to synonyms, whereas the
        // headword above was read before it. Moving either step would mix the two works
        // differently.
        int const type = static_cast<int>(courant->DonneTypeOuvrage());
        OuvrageAbstrait *const vue = DonneVue(type);
        QString const fragment = vue ? QString(vue->DonneSelection()) : QString();
        bool const francais = Traductions::DonneLanguePourApplicationCourante() == eLangue::Francais;
        QString const ouvre = francais ? QStringLiteral("«\u00a0") : QStringLiteral("\" ");
        QString const ferme = francais ? QStringLiteral("\u00a0»") : QStringLiteral(" \"");
        auto const action = [&](int ouvrage, QString const &selection, QString const &libelle) {
            QString texte = QString(ouvrages->DonneTitrePourType(ouvrage, UniChaine(libelle)));
            // A menu entry shows plain text, so the bold tags of the title become quotation marks:
            // a bold chat reads « chat » in French, with no-break spaces inside the marks.
            texte.replace(QStringLiteral("<b>"), ouvre).replace(QStringLiteral("</b>"), ferme);
            auto *const a = new QAction(texte, nullptr);
            QVariantMap donnees;
            donnees.insert(QStringLiteral("selection"), selection);
            donnees.insert(QStringLiteral("ouvrage"), ouvrage);
            donnees.insert(QStringLiteral("fragment"), fragment);
            a->setData(donnees);
            // The inner lambda copies the action's pointer because it runs long after this
            // function's locals are gone.
            connect(a, &QAction::triggered, this, [this, a] { ActionOuvrageDef(a); });
            return a;
        };
        QString const champ = DonneTexteChampVedette();
        for (int i = 0; i < selections.size() && i < kMaxSelectionsMenu; ++i) {
            QString const &s = selections.at(i);
            QString const e = RaccourcisLibelle(s);
            QString m = (genre == 5 ? bulle : QString(courant->DonnePremierMot())).simplified();
            // A work that keeps no word of its own offers the headword it shows.
            if (m.isEmpty())
                m = s.simplified();
            if (m.isEmpty())
                continue;
            // Looking up the word already in the field would change nothing visible, so it is
            // offered only when the view has the focus. With chat in both places and the focus
            // elsewhere, only the definitions or synonyms entry remains.
            if (m != champ || (vue && vue->VueAFocus()))
                actionsOuvrageCourant.push_back(action(type, s, e));
            // Definitions are offered from the other works; from the definitions themselves,
            // synonyms take their place if that view exists.
            if (type != QorvDefs::kDicoDefinitions)
                actionsDefinitions.push_back(action(QorvDefs::kDicoDefinitions, s, e));
            else if (DonneVue(QorvDefs::kDicoSynonymes))
                actionsSynonymes.push_back(action(QorvDefs::kDicoSynonymes, s, e));
        }
        if (actionsOuvrageCourant.size() >= 2) {
            auto const sousMenu = [&](QString const &titre, std::vector<QAction *> const &liste) {
                if (liste.empty())
                    return;
                auto *const m = new QMenu(titre, menuContextuel);
                sousMenusContextuels.push_back(m);
                for (QAction *a : liste)
                    m->addAction(a);
                menuContextuel->addMenu(m);
            };
            sousMenu(QString(courant->DonneNomOuvrage(42)), actionsOuvrageCourant);
            sousMenu(Tr("Définitions"), actionsDefinitions);
            sousMenu(Tr("Synonymes"), actionsSynonymes);
        } else {
            // The definitions list is empty when the definitions are the current work, so this
            // order puts the definitions entry first in either case.
            for (std::vector<QAction *> const *v : {&actionsDefinitions, &actionsOuvrageCourant, &actionsSynonymes})
                if (!v->empty())
                    menuContextuel->addAction(v->front());
        }
    }
    AjouteEntreesRemplacement(menuContextuel);
    // Separators are added without checking what surrounds them: by default QMenu merges
    // neighbouring ones and hides those at either end.
    menuContextuel->addSeparator();
    if (contextePerso && contextePerso->DonnePrefs().DonneEstMultilingue())
        if (QAction *autre = Action(kActionAutreLangue)) {
            autre->setText(Tr("Afficher le contenu dans l’autre langue"));
            menuContextuel->addAction(autre);
            menuContextuel->addSeparator();
        }
    for (int id : {419, 420, 421})
        if (QAction *a = Action(id))
            menuContextuel->addAction(a);
    menuContextuel->addSeparator();
    menuContextuel->addSeparator();
    for (int id : {417, 418})
        if (QAction *a = Action(id))
            menuContextuel->addAction(a);
    menuContextuel->addSeparator();
}

void FenDictionnaires::ActionOuvrageDef(QAction *action)
{
    if (!action || !ctrl)
        return;
    QVariantMap const donnees = action->data().toMap();
    QString const selection = donnees.value(QStringLiteral("selection")).toString();
    int type = donnees.value(QStringLiteral("ouvrage")).toInt();
    // A work without a view falls back to the definitions.
    if (!DonneVue(type))
        type = QorvDefs::kDicoDefinitions;
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(
        ctrl->DonneMotPourFragment(UniChaine(donnees.value(QStringLiteral("fragment")).toString())));
    InterfaceRovavo_OptionRecherche options;
    options.Langue = langue;
    // A fragment that yields no word, or an empty one, passes null, leaving the selection's text
    // to stand alone. The word is freed on return.
    ChangeVedette(selection, mot && !mot->EstVide() ? mot.get() : nullptr,
                  static_cast<QorvDefs::eTypeDictionnaire>(type), 1, options);
}

// When the sender is not a QAction the cast gives null, which ActionOuvrageDef ignores.
void FenDictionnaires::PriseActionOuvrageDef() { ActionOuvrageDef(qobject_cast<QAction *>(sender())); }

void FenDictionnaires::PriseAfficheMenuContextuelAfficheurHtml(QContextMenuEvent *evenement)
{
    PrepareMenuContextuel(0);
    // Without an event, for instance on a direct call, the menu opens at the mouse pointer.
    if (menuContextuel)
        menuContextuel->popup(evenement ? evenement->globalPos() : QCursor::pos());
}

void FenDictionnaires::PriseAfficheMenuContextuelListe(QContextMenuEvent *evenement, QAbstractItemView *)
{
    PrepareMenuContextuel(2);
    if (menuContextuel)
        menuContextuel->popup(evenement ? evenement->globalPos() : QCursor::pos());
}
