// The dictionaries window's way back into the caller's text: the proposals of
// the current work for the word the caller gave, the replace button with its
// drop-down, and the menu by work that offers the other works and the
// replacement at the mouse.

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTextBoundaryFinder>
#include <QToolButton>
#include <QVariantMap>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/CtrlOuvrages.h"
#include "Quorvel/dictionary-works/OuvrageAbstrait.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/works/FenNote.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/core/TexteRiche.h"

namespace {

// The templates number their gaps, {1} and {2}; deux stays empty for one with a single gap, such
// as "Définitions de « {1} »".
QString Formate(std::string_view modele, QString const &un, QString const &deux = QString())
{
    return QString(FormateTexteQuorvel(modele, UniChaine(un), UniChaine(deux)));
}

// Blanks collapsed and trimmed.
QString Consolide(QString const &texte) { return texte.simplified(); }

// Without settings, or without this entry, the answer is no. The value is looked up at each call,
// so a change counts from the next replacement on.
bool FermeSurRemplace()
{
    ReglagesQuorvel const *const reglages = ReglagesQuorvel::Instance();
    Reglage const *const r =
        reglages ? reglages->ReglagePourCle(UniChaine(u"preferences/fenetres/fermeSurRemplace")) : nullptr;
    return r && r->ValeurBooleen();
}

} // namespace

// A text of 30 characters or fewer comes back as given, outer blanks included. A longer one is
// trimmed, cut and given three dots, so the result has 33 characters at most. This is a label:
// PriseRemplacer sends the full proposal.
QString FenDictionnaires::RaccourcisLibelle(QString const &texte)
{
    constexpr int kLongueurMax = 30;
    QString const propre = texte.trimmed();
    if (propre.isEmpty() || propre.size() <= kLongueurMax)
        return texte;
    int coupe = kLongueurMax;
    // A cut inside a word moves back to the last blank before it. "une proposition assez longue
    // pour couper" has 40 characters and an "o" at index 30; the last blank is at 28, which gives
    // "une proposition assez longue...". A text without blanks is cut at 30.
    if (propre.contains(QLatin1Char(' ')) && propre.at(kLongueurMax) != QLatin1Char(' ')) {
        int const espace = propre.lastIndexOf(QLatin1Char(' '), kLongueurMax - 1);
        coupe = espace < 0 ? 0 : espace;
    }
    // A cut inside a surrogate pair or a combining sequence would leave half a
    // character: it moves back to the start of that character.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, propre);
    graphemes.setPosition(coupe);
    if (!graphemes.isAtBoundary()) {
        qsizetype const avant = graphemes.toPreviousBoundary();
        coupe = avant < 0 ? 0 : static_cast<int>(avant);
    }
    QString debut = propre.left(coupe);
    while (!debut.isEmpty() && debut.back().isSpace())
        debut.chop(1);
    return debut + QStringLiteral("...");
}

// The button is refreshed last because its state depends on both the agent and
// remplacementPossible. A null agent is accepted and turns replacement off.
void FenDictionnaires::MetsAgentTexteur(AgentTexteur *agent)
{
    FenBibliotheque::MetsAgentTexteur(agent);
    remplacementPossible = agent != nullptr;
    MetsCodeAppelant(0);
    AssocieAuCorrecteurDe(agent);
    MetsAJourBoutonRemplacer();
}

void FenDictionnaires::CorrecteurRetire()
{
    FenBibliothequeCommun::CorrecteurRetire();
    // The agent was the corrector's, which goes with its window: the window
    // only borrowed it.
    if (DonneAgentTexteur() != nullptr) {
        remplacementPossible = false;
        // Naming the base class bypasses this class's own OublieAgentTexteur. The flag is already
        // down, so a refresh during the call finds replacement off.
        FenBibliotheque::OublieAgentTexteur();
        AnnuleRemplacement();
    }
}

void FenDictionnaires::OublieAgentTexteur()
{
    remplacementPossible = false;
    AnnuleRemplacement();
    MetsAJourBoutonRemplacer();
    FenBibliotheque::OublieAgentTexteur();
}

void FenDictionnaires::MetsAJourBoutonRemplacer()
{
    if (!boutonRemplacer)
        return;
    // The button needs the flag, at least one proposal and an agent that EstSansRemplacement does
    // not rule out. A disabled button keeps its former tooltip.
    bool const possible = remplacementPossible && !propositionsRemplacement.isEmpty() &&
                          !EstSansRemplacement(DonneAgentTexteur());
    boutonRemplacer->setEnabled(possible);
    if (possible)
        MetsAJourInfobulleRemplacer();
}

void FenDictionnaires::MetsAJourInfobulleRemplacer()
{
    if (propositionsRemplacement.isEmpty() || !boutonRemplacer)
        return;
    // An index of -1 means that no proposal is marked as current. The first one is then announced,
    // as PriseBoutonRemplacement would send it: tooltip and click must name the same word.
    int const index = indexRemplacement > 0 ? indexRemplacement : 0;
    QString const court = RaccourcisLibelle(propositionsRemplacement.value(index));
    boutonRemplacer->setToolTip(
        QString(RoutinesGeneralesQt::DonneTexteRichePourInfobulle(DonneInfobulleRemplacement(UniChaine(court)), true)));
}

// The work's controller c finds the candidates, while the window's ctrl adjusts their case and
// supplies the typed text. An early return leaves the former proposals and index in place. The
// button's enabled state is not touched here.
void FenDictionnaires::PriseMetsAJourListeRemplacement(CtrlDictionnaires *c)
{
    if (!remplacementPossible || !c || !ctrl)
        return;
    indexRemplacement = -1;
    std::vector<UniChaine> candidats;
    c->IdentifieMotCourantDansContexte(indexRemplacement, candidats);
    ctrl->AjusteCasseRemplacements(candidats);
    propositionsRemplacement.clear();
    for (UniChaine const &candidat : candidats) {
        QString const propre = Consolide(QString(candidat));
        if (!propre.isEmpty())
            propositionsRemplacement.append(propre);
    }
    // Only a real word may go back into the text: a blank search text would
    // delete the user's word.
    if (propositionsRemplacement.isEmpty()) {
        QString const recherche = Consolide(QString(ctrl->DonneTexteSaisi()));
        if (!recherche.isEmpty())
            propositionsRemplacement.append(recherche);
    }
    // The index must name an entry or be -1: with two proposals, an index of 2 falls back to -1.
    if (indexRemplacement >= propositionsRemplacement.size())
        indexRemplacement = -1;
    MetsAJourInfobulleRemplacer();
}

void FenDictionnaires::PriseRafraichisEtatBoutonRemplacement()
{
    if (TypeCourant() != QorvDefs::kDicoRechercheAvancee) {
        MetsAJourBoutonRemplacer();
        return;
    }
    // In the advanced search the proposal is what the user selected in its
    // results, and nothing else.
    propositionsRemplacement.clear();
    OuvrageAbstrait *const recherche = DonneVue(QorvDefs::kDicoRechercheAvancee);
    QString const selection = recherche ? Consolide(QString(recherche->DonneSelection())) : QString();
    if (!selection.isEmpty())
        propositionsRemplacement.append(selection);
    // The state changes when both sides agree: a selection with a destination enables the button,
    // the lack of both disables it.
    if (boutonRemplacer) {
        bool const destination = !EstSansRemplacement(DonneAgentTexteur());
        if (!selection.isEmpty() && remplacementPossible && destination)
            boutonRemplacer->setEnabled(true);
        else if (selection.isEmpty() && (!remplacementPossible || !destination))
            boutonRemplacer->setEnabled(false);
        // Otherwise the button keeps its state: a selection cleared while a
        // destination waits does not take the button away under the mouse
        // (a click then replaces nothing, as there is no proposal).
    }
    // The list holds at most one entry here, so -1 leads the button to the selection. With no
    // selection the tooltip call returns early and the former text stays.
    indexRemplacement = -1;
    MetsAJourInfobulleRemplacer();
}

// Labels are shortened, so each action carries its index in propositionsRemplacement, where the
// click finds the full text. The menu must be rebuilt when the proposals change, or an index would
// name another word.
void FenDictionnaires::PriseMetAJourMenuRemplacement()
{
    if (!menuRemplacement)
        return;
    menuRemplacement->clear();
    for (int i = 0; i < propositionsRemplacement.size(); ++i) {
        QAction *const action = menuRemplacement->addAction(RaccourcisLibelle(propositionsRemplacement.at(i)));
        action->setData(QVariant::fromValue(static_cast<unsigned>(i)));
    }
    // The method runs again at each refresh; without a unique connection, one click would replace
    // as many times as the menu had been built.
    connect(menuRemplacement, &QMenu::triggered, this, &FenDictionnaires::PriseActionRemplacement,
            Qt::UniqueConnection);
}

void FenDictionnaires::PriseBoutonRemplacement() { PriseRemplacer(indexRemplacement > 0 ? indexRemplacement : 0); }

void FenDictionnaires::PriseActionRemplacement(QAction *action)
{
    if (!action)
        return;
    bool ok = false;
    // toInt reads the unsigned index of the drop-down as well as the int of the contextual
    // submenu. An action without data leaves ok false, instead of passing for index 0.
    int const n = action->data().toInt(&ok);
    if (ok)
        PriseRemplacer(n);
}

// The index is checked against the present list, since the menu it comes from may have been built
// for an earlier one.
void FenDictionnaires::PriseRemplacer(int n)
{
    AgentTexteur *const agent = DonneAgentTexteur();
    if (!agent || n < 0 || n >= propositionsRemplacement.size())
        return;
    // The text is held apart from the list, which may be rebuilt while Remplace runs. After that
    // call the local agent must not be used again; the button's refresh asks for the agent afresh.
    QString const texte = propositionsRemplacement.at(n);
    if (texte.trimmed().isEmpty())
        return;
    Remplace(agent, UniChaine(texte));
    // A corrector that closed in the meantime took the target with it.
    MetsAJourBoutonRemplacer();
    if (FermeSurRemplace())
        Minimise();
}

void FenDictionnaires::PriseAfficheMenuRemplacement() { PriseAfficheMenuRemplacementSelonOuvrage(CtrlCourant()); }

// The menu is emptied before the controllers are checked, so that without one it stays empty and
// is not shown. Otherwise it gets the works that can open the displayed headword, then the
// replacement.
void FenDictionnaires::PrepareMenuRemplacement(CtrlDictionnaires *c)
{
    if (!menuRemplacementContextuel)
        return;
    menuRemplacementContextuel->clear();
    if (!c || !ctrl)
        return;
    bool const noteMontreSelection =
        note && note->isVisible() && !QString(DonneTexteSelectionne()).isEmpty() &&
        note->DonneTexte() == QString(DonneTexteSelectionne());
    QString selection = QString(c->DonneVedetteAffichee());
    eLangue const langueEntrees = langue;
    if (!selection.trimmed().isEmpty()) {
        QString texte = RaccourcisLibelle(selection);
        // A single word with a capital first letter is lowered in both the label and the word to
        // search: "Maison" opens "maison", while "New York" keeps its capitals because of the
        // blank.
        if (!texte.contains(QLatin1Char(' ')) && !texte.isEmpty() && texte.at(0).isUpper()) {
            texte = texte.toLower();
            selection = selection.toLower();
        }
        // OuvreSelectionDansOuvrage reads this map back at the click. It fixes the word and the
        // language as they were when the menu was built, and leaves out a work of 0.
        auto const donnees = [&](int ouvrage) {
            QVariantMap carte;
            carte.insert(QStringLiteral("selection"), selection);
            carte.insert(QStringLiteral("langue"), static_cast<int>(langueEntrees));
            if (ouvrage > 0)
                carte.insert(QStringLiteral("ouvrage"), ouvrage);
            return carte;
        };
        QAction *const definitions = ActionInterne(kActionDefinitionsSelection);
        definitions->setText(Formate("Définitions de « {1} »", texte));
        definitions->setData(donnees(0));
        menuRemplacementContextuel->addAction(definitions);
        int const type = static_cast<int>(c->DonneTypeOuvrage());
        CtrlOuvragesDictionnaires *const ouvrages = ctrl->DonneCtrlOuvrages();
        // From the definitions, the synonyms are added if the window has a view for them. From
        // another work, that work itself is offered ahead of the definitions, except for the two
        // types excluded below, which get the definitions entry alone.
        if (type == QorvDefs::kDicoDefinitions) {
            CtrlDictionnaires *const synonymes = ouvrages ? ouvrages->DonneCtrlOuvrage(QorvDefs::kDicoSynonymes) : nullptr;
            if (!noteMontreSelection && synonymes && DonneVue(QorvDefs::kDicoSynonymes)) {
                QAction *const a = ActionInterne(kActionSynonymesSelection);
                a->setText(Formate("{1} de « {2} »", QString(synonymes->DonneNomOuvrage(42)),
                                   texte));
                a->setData(donnees(QorvDefs::kDicoSynonymes));
                menuRemplacementContextuel->addAction(a);
            }
        } else if (type != QorvDefs::kDicoDefinitionsLocutions && type != QorvDefs::kDicoEncyclopedie) {
            // The antonyms send the user to the synonyms, where the words to
            // choose from are.
            CtrlDictionnaires *utilise = c;
            if (type == QorvDefs::kDicoAntonymes && ouvrages)
                if (CtrlDictionnaires *s = ouvrages->DonneCtrlOuvrage(QorvDefs::kDicoSynonymes))
                    utilise = s;
            bool const citations = type == QorvDefs::kDicoCitations;
            QString const nom = QString(utilise->DonneNomOuvrage(citations ? -1 : 42));
            QAction *const a = ActionInterne(kActionOuvrageSelection);
            a->setText(citations ? Formate("{1} avec « {2} »", nom, texte) : Formate("{1} de « {2} »", nom, texte));
            a->setData(donnees(static_cast<int>(utilise->DonneTypeOuvrage())));
            menuRemplacementContextuel->insertAction(definitions, a);
        }
    }
    if (remplacementPossible && !propositionsRemplacement.isEmpty()) {
        // A lone proposal gets a direct entry, whose click goes to PriseActionMenu through
        // ActionInterne; several go into a submenu whose entries carry their index for
        // PriseActionRemplacement.
        if (propositionsRemplacement.size() == 1) {
            QAction *const a = ActionInterne(kActionRemplacerSelection);
            a->setText(QString(DonneInfobulleRemplacement(UniChaine(RaccourcisLibelle(propositionsRemplacement.front())))));
            a->setData(0);
            menuRemplacementContextuel->addAction(a);
        } else {
            QMenu *const sousMenu =
                menuRemplacementContextuel->addMenu(QString(UniChaine(TraduisTexteQuorvel("Remplacer dans le texte par"))));
            for (int i = 0; i < propositionsRemplacement.size(); ++i)
                sousMenu->addAction(RaccourcisLibelle(propositionsRemplacement.at(i)))->setData(i);
            // The connection is on the submenu because the parent's triggered signal also fires
            // for the entries above, which carry a map and no index.
            connect(sousMenu, &QMenu::triggered, this, &FenDictionnaires::PriseActionRemplacement,
                    Qt::UniqueConnection);
        }
    }
}

void FenDictionnaires::PriseAfficheMenuRemplacementSelonOuvrage(CtrlDictionnaires *c)
{
    PrepareMenuRemplacement(c);
    if (menuRemplacementContextuel && !menuRemplacementContextuel->isEmpty())
        menuRemplacementContextuel->popup(QCursor::pos());
}

// One action is made per identifier and kept. It belongs to the window and not to the menu, so
// clearing the menu takes it out without deleting it, and the next menu can set its text and data
// anew.
QAction *FenDictionnaires::ActionInterne(int identifiant)
{
    auto const it = actionsInternes.find(identifiant);
    if (it != actionsInternes.end())
        return it->second;
    auto *const action = new QAction(this);
    connect(action, &QAction::triggered, this, [this, identifiant] { PriseActionMenu(identifiant); });
    actionsInternes[identifiant] = action;
    return action;
}

void FenDictionnaires::OuvreSelectionDansOuvrage(int identifiant)
{
    auto const it = actionsInternes.find(identifiant);
    if (it == actionsInternes.end())
        return;
    QVariantMap const carte = it->second->data().toMap();
    QString const selection = carte.value(QStringLiteral("selection")).toString();
    if (NettoieVedette(selection).isEmpty())
        return;
    // The definitions entry carries no work and keeps this first value; the other two identifiers
    // replace it.
    int type = QorvDefs::kDicoDefinitionsLocutions;
    if (identifiant == kActionSynonymesSelection)
        type = QorvDefs::kDicoSynonymes;
    else if (identifiant == kActionOuvrageSelection)
        type = carte.value(QStringLiteral("ouvrage")).toInt();
    // A work the window cannot show opens the definitions.
    if (!DonneVue(type))
        type = QorvDefs::kDicoDefinitions;
    InterfaceRovavo_OptionRecherche options;
    // The language comes back as a plain number: one that is neither English nor French gives way
    // to the window's current language.
    int const l = carte.value(QStringLiteral("langue"), static_cast<int>(langue)).toInt();
    options.Langue = l == static_cast<int>(eLangue::Anglais) ? eLangue::Anglais
                     : l == static_cast<int>(eLangue::Francais) ? eLangue::Francais
                                                               : langue;
    ChangeVedette(selection, nullptr, static_cast<QorvDefs::eTypeDictionnaire>(type), -1, options);
}
