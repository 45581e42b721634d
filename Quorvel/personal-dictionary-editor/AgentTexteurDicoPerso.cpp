/*
 * Links the text field of the personal dictionary editor to the writing tools. LanceOutilDicoPerso
 * fills in the launch data, a registered factory makes the agent, and EtablisLien picks the field
 * of the current panel and wraps it in a zone. Tools then read, select and replace text through
 * that zone, whose offsets are QTextCursor positions. The agent sets its field before it makes the
 * zone, because the zone copies that pointer once, in its constructor. The zone is shared and can
 * outlive the agent, so the agent detaches it before letting go.
 */
#include "Quorvel/personal-dictionary-editor/AgentTexteurDicoPerso.h"

#include <algorithm>
#include <exception>
#include <string>

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/InfosInterfaceTexteur.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionary-editor/FenDicoPersoQt.h"
#include "Quorvel/personal-dictionary-editor/PanneauEditionDicoAlerteQt.h"
#include "Quorvel/personal-dictionary-editor/PanneauEditionDicoPersoQt.h"
#include "libappcore/connector/QorvDefs.h"
#include "libguikit/composites/DEditeurAvecFormattage.h"
#include "libguikit/desktop/RoutinesFenetre.h"

namespace {

QString VersQt(UniChaine const &texte) { return QString(texte); }

// A selected text as the field holds it: Qt gives the end of a paragraph as
// U+2029, one position as the line feed the tools expect.
UniChaine TexteDuCurseur(QTextCursor const &curseur)
{
    QString texte = curseur.selectedText();
    // One character replaces one character, so the result keeps the length of the selection and
    // offsets into it remain valid cursor positions.
    texte.replace(QChar(0x2029), QChar(u'\n'));
    return UniChaine(texte);
}

// The kind of the panel the window shows: 1 a dictionary entry, 2 a rule, 0
// any other (the empty panel, no window, a hidden one).
int TypePanneau(FenDicoPersoQt const *fenetre)
{
    // A hidden window counts as 0 whatever panel it holds, so hiding it changes the type and
    // LienEstRompu sees the link as broken.
    if (fenetre == nullptr || !fenetre->isVisible())
        return 0;
    PanneauEditionAbs *panneau = fenetre->DonnePanneauCourant();
    if (dynamic_cast<PanneauEditionDicoPersoQt *>(panneau) != nullptr)
        return 1;
    if (dynamic_cast<PanneauEditionDicoAlerteQt *>(panneau) != nullptr)
        return 2;
    return 0;
}

// A value of a description piece cannot hold the quote that ends it nor the
// semicolon that ends the piece.
QString ValeurDescription(QString valeur)
{
    // For example, the title My "list"; new becomes My list; without its semicolon and quotes: My
    // list new. Left in, the quote would close the value early and the rest would read as another
    // piece.
    valeur.remove(QChar(u'"'));
    valeur.remove(QChar(u';'));
    return valeur;
}

// The check that a correction still lands where the corrector saw it: the
// field must hold the context the corrector read. Bounds that fall between a
// carriage return and its line feed move after the line feed.
bool VerifieCorrection(ZoneDeTexteDicoPerso &zone, UniChaine const &texteGarde, int debut, int fin,
                       UniChaine const &texteContexte, int debutContexte, int finContexte)
{
    try {
        int const longueur = static_cast<int>(texteGarde.Longueur());
        // In "a\r\nb", position 2 lies between the two characters and becomes 3; positions 1 and 3
        // stay as they are. The tests on position keep both index reads inside the text, so 0, the
        // end and out-of-range values pass through unchanged to the checks below.
        auto apresCrLf = [&texteGarde, longueur](int position) {
            if (position > 0 && position < longueur && texteGarde[static_cast<unsigned int>(position - 1)] == u'\r' &&
                texteGarde[static_cast<unsigned int>(position)] == u'\n')
                return position + 1;
            return position;
        };
        // The four bounds are moved before they are checked, so the range and length tests below
        // apply to the adjusted values. They are local copies: the caller's bounds do not change.
        debut = apresCrLf(debut);
        fin = apresCrLf(fin);
        debutContexte = apresCrLf(debutContexte);
        finContexte = apresCrLf(finContexte);
        if (debut < 0 || fin < debut || fin > longueur)
            return false;
        if (debutContexte < 0 || finContexte < debutContexte || finContexte > longueur)
            return false;
        // The context must be exactly as long as its range: bounds 10 and 15 need five characters.
        // A mismatch is refused before the field is read.
        if (static_cast<int>(texteContexte.Longueur()) != finContexte - debutContexte)
            return false;
        return zone.VerifieTexte(debutContexte, finContexte, T(texteContexte));
    } catch (std::exception const &) {
        // An exception during the check counts as a refusal, so the correction is not applied.
        return false;
    }
}

} // namespace

// ---- The zone ----

ZoneDeTexteDicoPerso::ZoneDeTexteDicoPerso(AgentTexteurDicoPerso *agentDonne, UniChaine const &)
    : agent(agentDonne), champ(agentDonne != nullptr ? agentDonne->DonneChamp() : nullptr)
{
    // Runs after champ is initialised, as it reads the cursor of that field; with no field both
    // bounds stay 0.
    ActualiseSelection();
}

ZoneDeTexteDicoPerso::~ZoneDeTexteDicoPerso() = default;

std::shared_ptr<ZoneDeTexteDicoPerso> CreeZoneDeTexteDicoPerso(AgentTexteurDicoPerso *agent, UniChaine const &nom)
{
    // Made by make_shared, the zone's self-reference is set.
    return std::make_shared<ZoneDeTexteDicoPerso>(agent, nom);
}

// The end position is also the length of the text in cursor positions: 0 for an empty document,
// and 0 without a field, so that only the empty range 0 to 0 passes the other methods' upper
// bound.
int ZoneDeTexteDicoPerso::DonneFinTexte() const
{
    if (champ.isNull())
        return 0;
    QTextCursor curseur(champ->document());
    curseur.movePosition(QTextCursor::End);
    return curseur.position();
}

UniChaine ZoneDeTexteDicoPerso::DonneTexteEntre(int debut, int fin) const
{
    // The range is checked first because QTextCursor ignores a position outside the document and
    // stays where it was, which would select the wrong text.
    if (champ.isNull() || debut < 0 || fin < debut || fin > DonneFinTexte())
        return UniChaine();
    QTextCursor curseur(champ->document());
    curseur.movePosition(QTextCursor::Start);
    curseur.setPosition(debut);
    // The first setPosition moves anchor and position together; KeepAnchor then moves only the
    // position, which leaves debut to fin selected.
    curseur.setPosition(fin, QTextCursor::KeepAnchor);
    return TexteDuCurseur(curseur);
}

TexteZone ZoneDeTexteDicoPerso::DonneTexteAvecAttributs() const
{
    return TexteZone(T(DonneTexteEntre(0, DonneFinTexte())));
}

// Copies the field's selection into the zone. The copy does not follow the cursor by itself: it
// has to be taken again after the user moves it, which SignaleEtatLien does.
void ZoneDeTexteDicoPerso::ActualiseSelection()
{
    debutSelection = 0;
    finSelection = 0;
    if (champ.isNull())
        return;
    QTextCursor const curseur = champ->textCursor();
    // A selection made backwards has its anchor after its position: anchor 12 and position 5 give
    // 5 to 12. With nothing selected both bounds are equal.
    debutSelection = std::min(curseur.anchor(), curseur.position());
    finSelection = std::max(curseur.anchor(), curseur.position());
}

bool ZoneDeTexteDicoPerso::TexteCorrespond(int debut, int fin, nbk::ChaineN const &texte)
{
    // Not a replacement in the kept copy, which starts empty: every edit the
    // corrector vets with it would be refused, and no correction would ever
    // reach the field.
    return TexteEstEgal(debut, fin, texte);
}

// An invalid range is a mismatch, even against an empty text, although DonneTexteEntre returns an
// empty string for it. Paragraph ends compare as line feeds.
bool ZoneDeTexteDicoPerso::TexteEstEgal(int debut, int fin, nbk::ChaineN const &texte)
{
    if (champ.isNull() || debut < 0 || fin < debut || fin > DonneFinTexte())
        return false;
    return DonneTexteEntre(debut, fin) == UniChaine(texte);
}

// Only checks the correction and leaves the field as it is; the length and the last flag play no
// part. CorrigeAvecContexte does the writing once this has returned true.
bool ZoneDeTexteDicoPerso::AppliqueCorrection(int debut, int fin, int, UniChaine const &texteContexte,
                                              int debutContexte, int finContexte, bool)
{
    if (champ.isNull())
        return false;
    return VerifieCorrection(*this, UniChaine(DonneTexte()), debut, fin, texteContexte, debutContexte, finContexte);
}

bool ZoneDeTexteDicoPerso::CorrigeAvecContexte(int debut, int fin, UniChaine const &nouveauTexte,
                                               UniChaine const &texteContexte, int debutContexte, int finContexte,
                                               bool plusieurs)
{
    if (!AppliqueCorrection(debut, fin, static_cast<int>(nouveauTexte.Longueur()), texteContexte, debutContexte,
                            finContexte, plusieurs))
        return false;
    return Remplace(debut, fin, nouveauTexte);
}

// Selects in the field and updates the zone's copy of the bounds together. A refused range leaves
// both as they were.
void ZoneDeTexteDicoPerso::SelectionneIntervalle(int debut, int fin)
{
    if (champ.isNull() || debut < 0 || fin < debut || fin > DonneFinTexte())
        return;
    QTextCursor curseur(champ->document());
    curseur.setPosition(debut);
    curseur.setPosition(fin, QTextCursor::KeepAnchor);
    champ->setTextCursor(curseur);
    debutSelection = debut;
    finSelection = fin;
}

// Replaces the range through a cursor of its own, so debutSelection and finSelection are not
// updated here; a caller that wants the new text selected calls SelectionneIntervalle afterwards.
// Equal bounds insert without removing anything.
bool ZoneDeTexteDicoPerso::Remplace(int debut, int fin, UniChaine const &texte)
{
    if (champ.isNull() || debut < 0 || fin < debut || fin > DonneFinTexte())
        return false;
    QTextCursor curseur(champ->document());
    curseur.setPosition(debut);
    curseur.setPosition(fin, QTextCursor::KeepAnchor);
    // insertText first deletes what the cursor has selected, and turns line feeds into paragraph
    // breaks, the reverse of what TexteDuCurseur does on reading.
    curseur.insertText(VersQt(texte));
    champ->setUpdatesEnabled(true);
    champ->ensureCursorVisible();
    return true;
}

// ---- The agent ----

AgentTexteurDicoPerso::AgentTexteurDicoPerso(UniChaine const &description)
    : InterfaceTexteur(description), InterfaceAgentTexteur(description), AgentTexteurQuorvelEtendu(description)
{
}

AgentTexteurDicoPerso::~AgentTexteurDicoPerso()
{
    // The corrector may still hold the zone: it must not reach this agent.
    if (zone)
        zone->OublieAgent();
    // Drops this agent's share only; the zone lives on while another holder keeps it, already
    // detached by the call above.
    zone.reset();
}

void AgentTexteurDicoPerso::InscrisFabrique()
{
    // The description is built when an agent is created, not when the factory is registered, so it
    // reflects the window and panel of that moment. The key is the idDocument that
    // LanceOutilDicoPerso puts in its request.
    Appli::InscrisFabriqueAgent(UniChaine(kIdDocument), [](InfosInterfaceTexteur const &) {
        return std::unique_ptr<InterfaceQuorvelAgentTexteur>(std::make_unique<AgentTexteurDicoPerso>(DonneDescription()));
    });
}

FenDicoPersoQt *AgentTexteurDicoPerso::DonneFenDicoPerso()
{
    Appli *appli = Appli::Instance();
    if (appli == nullptr)
        return nullptr;
    return dynamic_cast<FenDicoPersoQt *>(appli->DonneFenModule(QorvDefs::kModuleDicoPerso, false));
}

int AgentTexteurDicoPerso::DonneTypePanneauDicoPerso() { return TypePanneau(DonneFenDicoPerso()); }

// Type 1 gives TypePanneau="PanneauDicoPerso"; with its closing semicolon, ready to be appended to
// the window's description. A type other than 0, 1 or 2 gives an empty string.
UniChaine AgentTexteurDicoPerso::DonneDescriptionTypePanneau(int type)
{
    char16_t const *valeur = type == 0   ? u"PanneauDicoPersoVide"
                             : type == 1 ? u"PanneauDicoPerso"
                             : type == 2 ? u"PanneauDicoPersoAlertes"
                                         : nullptr;
    if (valeur == nullptr)
        return UniChaine();
    return UniChaine(u"TypePanneau=\"") + UniChaine(valeur) + UniChaine(u"\";");
}

UniChaine AgentTexteurDicoPerso::DonneDescriptionFenetre(FenDicoPersoQt const &fenetre)
{
    QString const id = QString::number(static_cast<qulonglong>(RoutinesFenetre::DonneHandleFenetre(&fenetre)));
    // The three values go in a single arg call, which substitutes them in one pass: a "%3" inside
    // a window title stays as text. Chained calls would replace it with the identifier.
    QString const texte = QStringLiteral("Application=\"Quorvel\";Classe=\"%1\";TexteFenetre=\"%2\";Id=\"%3\";")
                              .arg(ValeurDescription(QString::fromLatin1(fenetre.metaObject()->className())),
                                   ValeurDescription(fenetre.windowTitle()), id);
    return UniChaine(texte);
}

// Window pieces come first, then the panel piece. A window that exists but is hidden is still
// described, with the empty panel type.
UniChaine AgentTexteurDicoPerso::DonneDescription()
{
    FenDicoPersoQt *f = DonneFenDicoPerso();
    if (f == nullptr)
        return UniChaine();
    return DonneDescriptionFenetre(*f) + DonneDescriptionTypePanneau(TypePanneau(f));
}

// The link holds while the window is visible and its panel is of the type recorded by EtablisLien.
// Going from a dictionary entry to a rule breaks it; another entry in the same kind of panel does
// not. An exception counts as broken.
bool AgentTexteurDicoPerso::LienEstRompu()
{
    try {
        if (fenetre.isNull() || !fenetre->isVisible())
            return true;
        return TypePanneau(DonneFenDicoPerso()) != typePanneau;
    } catch (...) {
        return true;
    }
}

UniChaine AgentTexteurDicoPerso::DonneNomDocument() { return CtrlFenetreDicoPerso::DonneTitreFenetre(); }

// The state passed in is ignored: either value just makes the zone read the field's selection
// again.
void AgentTexteurDicoPerso::SignaleEtatLien(bool)
{
    if (zone)
        zone->ActualiseSelection();
}

void AgentTexteurDicoPerso::DemandeLienTexteur(bool etat) { SignaleEtatLien(etat); }

bool AgentTexteurDicoPerso::EtablisLien(UniChaine const &, UniChaine const &, int)
{
    FenDicoPersoQt *f = DonneFenDicoPerso();
    // Stored even when null, so that LienEstRompu reports a broken link after a failed attempt.
    fenetre = f;
    if (f == nullptr)
        return false;
    PanneauEditionAbs *panneau = f->DonnePanneauCourant();
    if (auto *dico = dynamic_cast<PanneauEditionDicoPersoQt *>(panneau)) {
        champ = dico->DonneEditeurDefinition() != nullptr ? dico->DonneEditeurDefinition()->PreteQTextEdit() : nullptr;
        typePanneau = 1;
    } else if (auto *regle = dynamic_cast<PanneauEditionDicoAlerteQt *>(panneau)) {
        champ = regle->DonneEditeurExplication() != nullptr ? regle->DonneEditeurExplication()->PreteQTextEdit()
                                                            : nullptr;
        typePanneau = 2;
    }
    // A previous zone may still be held elsewhere, so it is detached before being replaced. The
    // new one must come after champ is set above, since its constructor copies the field and reads
    // its selection. If the panel has no editor, champ is null and the zone reads as empty and
    // refuses edits.
    if (zone)
        zone->OublieAgent();
    zone = CreeZoneDeTexteDicoPerso(this, UniChaine(kIdDocument));
    return true;
}

void AgentTexteurDicoPerso::ActiveFenetreTexteur()
{
    if (fenetre.isNull())
        return;
    fenetre->activateWindow();
    fenetre->raise();
}

// Returns the whole text, with debut and fin locating the selection inside it: for "le mot juste"
// with "mot" selected, the full text, 3 and 6. Without a zone, debut and fin are not written, so
// the caller must initialise them.
UniChaine AgentTexteurDicoPerso::DonneTextePourOutils(int &debut, int &fin)
{
    if (!zone)
        return UniChaine();
    debut = zone->DonneDebutSelection();
    fin = zone->DonneFinSelection();
    int const finTexte = zone->DonneFinTexte();
    return finTexte == 0 ? UniChaine() : zone->DonneTexteEntre(0, finTexte);
}

void AgentTexteurDicoPerso::AjusteSelectionPourOutils(int deltaDebut, int deltaFin)
{
    if (!zone)
        return;
    // Deltas are added to each bound: 3 to 8 with +1 and -1 becomes 4 to 7. If the result is
    // reversed or outside the text, SelectionneIntervalle refuses it and the selection stays.
    zone->SelectionneIntervalle(zone->DonneDebutSelection() + deltaDebut, zone->DonneFinSelection() + deltaFin);
}

void AgentTexteurDicoPerso::RemplaceEtReselectionne(UniChaine const &texte)
{
    if (!zone)
        return;
    // The start is kept because it is the one bound the replacement does not move: five characters
    // put over 3 to 6 are reselected as 3 to 8. If Remplace refuses, the selection is left alone.
    int const debut = zone->DonneDebutSelection();
    if (zone->Remplace(debut, zone->DonneFinSelection(), texte))
        zone->SelectionneIntervalle(debut, debut + static_cast<int>(texte.Longueur()));
}

// Adds the single zone to the end of the caller's list without clearing it, and shares ownership
// of it; before a link is made, nothing is added.
void AgentTexteurDicoPerso::DonneZonesDeTexte(ListeZonesDeTexte &zones, ListeZonesDeTexte const &)
{
    if (zone)
        zones.push_back(zone);
}

void AgentTexteurDicoPerso::RafraichisZonesDeTexte(ListeZonesDeTexte &)
{
    ListeZonesDeTexte ignorees;
    DonneZonesDeTexte(ignorees, ListeZonesDeTexte());
}

// ---- The launch ----

namespace {

// The agent made by its factory, told what it serves, linked with the window
// and handed to the tool; an agent whose link fails is dropped.
bool LanceOutilTexteur(InfosInterfaceTexteur const &infos)
{
    Appli *appli = Appli::Instance();
    if (appli == nullptr)
        return false;
    std::unique_ptr<InterfaceQuorvelAgentTexteur> texteur = Appli::CreeAgentReserve(infos);
    if (!texteur)
        return false;
    // The agent receives its launch data before EtablisLien is called on its wrapper, which takes
    // over ownership.
    texteur->MetsInfos(infos);
    auto agent = std::make_unique<AgentTexteur>(std::move(texteur));
    int const typeLien = infos.module == 1 ? 0 : infos.module == 2 ? 1 : infos.module == 3 ? 2 : 3;
    // On a failed link the unique_ptr destroys the agent on return. The result is then true for
    // the corrector module and false for the others.
    if (!agent->EtablisLien(UniChaine(), UniChaine(), typeLien))
        return infos.module == QorvDefs::kModuleCorrecteur;
    auto const module = static_cast<QorvDefs::eTypeModule>(infos.module);
    // From here the unique_ptr no longer frees the agent. The raw pointer is kept to ask the
    // application, after the launch, whether it still holds the agent; LibereAgent is called only
    // if it does.
    AgentTexteur *lance = agent.release();
    bool const lancee = appli->LanceOutil(lance, module, infos.ouvrage, 0, 0, UniChaine(), eLangue::Invalide);
    // Only the corrector keeps the agent; the other tools' windows take the
    // window's text through their own requests.
    if (module != QorvDefs::kModuleCorrecteur && appli->TientAgent(lance))
        appli->LibereAgent(lance);
    return lancee;
}

} // namespace

// Launches the tool whose module number is outil, with argument passed on as infos.ouvrage. The
// result says whether the editor window exists, not whether the tool opened: the launch's own
// result is not passed back.
bool LanceOutilDicoPerso(int outil, uint32_t argument)
{
    FenDicoPersoQt *fenetre = AgentTexteurDicoPerso::DonneFenDicoPerso();
    if (fenetre == nullptr)
        return false;
    InfosInterfaceTexteur infos;
    infos.idDocument = UniChaine(AgentTexteurDicoPerso::kIdDocument);
    infos.module = outil;
    infos.ouvrage = argument;
    infos.versionCommuneMin = UniChaine(u"1.0");
    infos.versionCommuneMax = UniChaine(u"1.0");
    infos.valeur1 = 1;
    infos.valeur2 = 0;
    infos.fenetre = static_cast<int64_t>(RoutinesFenetre::DonneHandleFenetre(fenetre));
    LanceOutilTexteur(infos);
    return true;
}
