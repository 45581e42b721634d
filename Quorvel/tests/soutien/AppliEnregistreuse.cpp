/*
 * Journals virtual operations of Appli so that tests can check which were called, in what order
 * and with which arguments. Constructing the object makes it the process-wide Appli, and
 * destroying it puts the earlier one back. The overrides defined here write their line through
 * Note, then stop, give an answer the test can script, or continue in the Appli version. Arguments
 * are flattened to text; the agent whose corrector was closed and the last displayed state are
 * also kept as objects.
 */
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"

#include "Quorvel/cloud-sync/DErreur.h"

#include "Quorvel/dictionaries/EtatAbstrait.h"

#include <algorithm>
#include <stdexcept>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/FenModule.h"
#include "Quorvel/application/GestionnaireConnectionTexteursQuorvel.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/persodicts/DicoPerso.h"

namespace {

// The quotes make an empty text visible as "" and show where a text containing spaces begins and
// ends.
QString TexteAppliEnregistreuse(UniChaine const &texte) { return QLatin1Char('"') + QString(texte) + QLatin1Char('"'); }

} // namespace

// The current instance is saved in the initialiser list, before the body replaces it; the other
// order would save this object as its own predecessor.
AppliEnregistreuse::AppliEnregistreuse() : precedente(Appli::Instance()) { Appli::MetsInstance(this); }

AppliEnregistreuse::~AppliEnregistreuse()
{
    // The earlier instance returns only if this one is still installed, so a later replacement
    // stays in place. With two nested recorders, destroying the inner one brings back the outer
    // one, whose own destruction then finds a null predecessor and releases the dispatcher.
    if (Appli::Instance() == this)
        Appli::MetsInstance(precedente);
    // Arrete is recorded only: the dispatcher the base constructor made would
    // outlive the test and be the one later tests get.
    if (precedente == nullptr)
        GestionnaireConnectionTexteursQuorvel::LibereInstance();
}

// agent must not be null, because its identifier goes into the line. No corrector is closed here:
// the agent is remembered and the answer is the one set by MetsCorrecteurOuvert.
bool AppliEnregistreuse::FermeCorrecteurDeAgent(AgentTexteur *agent)
{
    Note(QStringLiteral("FermeCorrecteurDeAgent %1").arg(TexteAppliEnregistreuse(agent->DonneIdentifiant())));
    agentCorrecteurFerme = agent;
    return correcteurOuvert;
}

// This is a plain prefix test, so "OuvreFavoris" is also found in "OuvreFavorisSur 1 0", and
// "LanceOutil 2" in "LanceOutil 20 0 0 0". End the text with a space to match a whole number. An
// empty text matches as soon as the journal has one line.
bool AppliEnregistreuse::ARecu(QString const &debut) const
{
    for (QString const &ligne : journal)
        if (ligne.startsWith(debut))
            return true;
    return false;
}

void AppliEnregistreuse::Note(QString const &ligne) { journal << ligne; }

int AppliEnregistreuse::DemarreMoteur(bool ouvrirCorrecteur)
{
    Note(QStringLiteral("DemarreMoteur %1").arg(int(ouvrirCorrecteur)));
    return resultatDemarrage;
}

void AppliEnregistreuse::CompleteDemarrage()
{
    // The line is written before the base runs, so operations that the base calls on this object
    // are journalled after it. The other overrides that continue in Appli keep the same order.
    Note(QStringLiteral("CompleteDemarrage"));
    Appli::CompleteDemarrage();
}

void AppliEnregistreuse::ApresDemarrage() { Note(QStringLiteral("ApresDemarrage")); }

void AppliEnregistreuse::Arrete() { Note(QStringLiteral("Arrete")); }

void AppliEnregistreuse::InscrisFenModule(FenModule *fenetre)
{
    // A null window is written as -1, and is still passed on to the base.
    Note(QStringLiteral("InscrisFenModule %1").arg(fenetre ? int(fenetre->DonneTypeModule()) : -1));
    Appli::InscrisFenModule(fenetre);
}

void AppliEnregistreuse::RetireFenModule(FenModule *fenetre)
{
    Note(QStringLiteral("RetireFenModule %1").arg(fenetre ? int(fenetre->DonneTypeModule()) : -1));
    Appli::RetireFenModule(fenetre);
}

void AppliEnregistreuse::TraiteFermetureFenModule(FenModule *fenetre)
{
    Note(QStringLiteral("TraiteFermetureFenModule %1").arg(fenetre ? int(fenetre->DonneTypeModule()) : -1));
    // Closing a window goes straight to the base removal. The qualified call bypasses the override
    // above, so a closing leaves one TraiteFermetureFenModule line and no RetireFenModule line.
    Appli::RetireFenModule(fenetre);
}

FenModule *AppliEnregistreuse::DonneFenModule(QorvDefs::eTypeModule type, bool creer)
{
    Note(QStringLiteral("DonneFenModule %1 %2").arg(int(type)).arg(int(creer)));
    // The base answers, so the result depends on the windows registered through InscrisFenModule,
    // and creer reaches it unchanged.
    return Appli::DonneFenModule(type, creer);
}

bool AppliEnregistreuse::LanceOutil(AgentTexteur *agent, QorvDefs::eTypeModule module, uint32_t ouvrage, int valeur1,
                                    int valeur2, UniChaine const &mot, eLangue langue)
{
    Note(QStringLiteral("LanceOutil %1 %2 %3 %4 %5 %6")
             .arg(int(module))
             .arg(ouvrage)
             .arg(valeur1)
             .arg(valeur2)
             .arg(TexteAppliEnregistreuse(mot))
             .arg(int(langue)));
    // The tool holds the agent, as the real launcher does.
    if (agent != nullptr)
        GardeAgent(agent);
    // The answer is true even for a null agent, which is neither held nor shown in the line.
    return true;
}

// The calling agent is not part of the line, so a test cannot tell from the journal which agent
// asked.
void AppliEnregistreuse::OuvreDictionnaires(int ouvrage, UniChaine const &texte, AgentTexteur *,
                                            UniChaine const &texteAppelant, int position,
                                            UniChaine const &etatNavigation, eLangue langue)
{
    Note(QStringLiteral("OuvreDictionnaires %1 %2 %3 %4 %5 %6")
             .arg(ouvrage)
             .arg(TexteAppliEnregistreuse(texte), TexteAppliEnregistreuse(texteAppelant))
             .arg(position)
             .arg(TexteAppliEnregistreuse(etatNavigation))
             .arg(int(langue)));
    // The throw comes after the line, so a test of the failure path can still see that the opening
    // was attempted.
    if (echecOuvreDictionnaires)
        throw std::runtime_error("the dictionaries window could not open");
}

bool AppliEnregistreuse::LanceRequeteDictionnaires(RequeteBibliotheque const &requete)
{
    Note(QStringLiteral("LanceRequeteDictionnaires %1 %2 %3")
             .arg(TexteAppliEnregistreuse(requete.DonneVedette()))
             .arg(int(requete.DonneLangue()))
             .arg(requete.DonneTypeOuvrage()));
    // The request is not run. Only its headword, language and work reach the journal, and the
    // answer is the opposite of the switch.
    return !sansFenetreDictionnaires;
}

std::shared_ptr<CtrlEtats> AppliEnregistreuse::DonneCtrlBibliotheque(int genre, SourceEtats *source)
{
    // The source is reduced to 0 or 1, because a pointer value would change from run to run and
    // could not be compared.
    Note(QStringLiteral("DonneCtrlBibliotheque %1 %2").arg(genre).arg(source ? 1 : 0));
    return Appli::DonneCtrlBibliotheque(genre, source);
}

void AppliEnregistreuse::AfficheEtatDictionnaires(EtatAbstrait *etat, bool sansMontrer)
{
    // A null state is written as an empty text and type -1, giving for example
    // AfficheEtatDictionnaires "" -1 0.
    Note(QStringLiteral("AfficheEtatDictionnaires %1 %2 %3")
             .arg(TexteAppliEnregistreuse(etat ? etat->ChaineCourante : UniChaine()))
             .arg(etat ? etat->TypeDictionnaire : -1)
             .arg(sansMontrer ? 1 : 0));
    // The copy is taken before the base call, so it reflects the state as it was handed in. A null
    // state also replaces the previous copy, and the copy is made even when no window may be
    // shown.
    dernierEtatAffiche = PtrEtat(etat ? etat->Clone() : nullptr);
    if (!sansFenetreDictionnaires)
        Appli::AfficheEtatDictionnaires(etat, sansMontrer);
}

void AppliEnregistreuse::AlerteCommandeEchouee() { Note(QStringLiteral("AlerteCommandeEchouee")); }

// As for the dictionaries, the agent is accepted but left out of the line.
void AppliEnregistreuse::OuvreGuides(int guide, UniChaine const &texte, eLangue langue, int position, AgentTexteur *)
{
    Note(QStringLiteral("OuvreGuides %1 %2 %3 %4").arg(guide).arg(TexteAppliEnregistreuse(texte)).arg(int(langue)).arg(position));
}

void AppliEnregistreuse::OuvrePreferencesSurPage(int section, int valeur)
{
    Note(QStringLiteral("OuvrePreferencesSurPage %1 %2").arg(section).arg(valeur));
}

void AppliEnregistreuse::OuvreDictionnairesPersonnels(UniChaine const &nomDictionnaire,
                                                      std::vector<UniChaine> const &fichiers)
{
    // Each file name is quoted before joining, so names with spaces stay distinct. Dictionary d
    // with files a and b gives "d" ["a" "b"], and no files gives "d" [].
    QStringList noms;
    for (UniChaine const &fichier : fichiers)
        noms << TexteAppliEnregistreuse(fichier);
    Note(QStringLiteral("OuvreDictionnairesPersonnels %1 [%2]").arg(TexteAppliEnregistreuse(nomDictionnaire), noms.join(u' ')));
}

void AppliEnregistreuse::AjouteMotsDansDicoPerso(std::vector<rdico::MotPourAjoutDuCorrecteur> const &mots)
{
    // Words keep the order of the vector. Two words a and b in language 1 give ["a"/1 "b"/1], and
    // an empty vector still leaves a line, ending in [].
    QStringList liste;
    for (rdico::MotPourAjoutDuCorrecteur const &mot : mots)
        liste << QStringLiteral("%1/%2").arg(TexteAppliEnregistreuse(mot.Chaine())).arg(int(mot.Langue()));
    Note(QStringLiteral("AjouteMotsDansDicoPerso [%1]").arg(liste.join(u' ')));
}

void AppliEnregistreuse::AfficheEntreeDicoPerso(UniChaine const &numero, UniChaine const &texte,
                                                int genreDictionnaire)
{
    Note(QStringLiteral("AfficheEntreeDicoPerso %1 %2 %3")
             .arg(TexteAppliEnregistreuse(numero), TexteAppliEnregistreuse(texte))
             .arg(genreDictionnaire));
}

void AppliEnregistreuse::ChercheDansDicoPerso(UniChaine const &texte)
{
    Note(QStringLiteral("ChercheDansDicoPerso %1").arg(TexteAppliEnregistreuse(texte)));
}

void AppliEnregistreuse::AfficheRegleAlertePerso(UniChaine const &regle, UniChaine const &dictionnaire)
{
    Note(QStringLiteral("AfficheRegleAlertePerso %1 %2")
             .arg(TexteAppliEnregistreuse(regle), TexteAppliEnregistreuse(dictionnaire)));
}

void AppliEnregistreuse::AjouteRegleAlertePerso(UniChaine const &mot, eLangue langue)
{
    Note(QStringLiteral("AjouteRegleAlertePerso %1 %2").arg(TexteAppliEnregistreuse(mot)).arg(int(langue)));
}

void AppliEnregistreuse::OuvreGuidesSurArticle(uint32_t article, int genre, UniChaine const &texteSurligne)
{
    // The article is written in lower-case hexadecimal without padding, so article 26 appears as
    // 0x1a, while genre stays decimal.
    Note(QStringLiteral("OuvreGuidesSurArticle 0x%1 %2 %3")
             .arg(article, 0, 16)
             .arg(genre)
             .arg(TexteAppliEnregistreuse(texteSurligne)));
}

void AppliEnregistreuse::OuvreFavoris() { Note(QStringLiteral("OuvreFavoris")); }

bool AppliEnregistreuse::OuvreFavorisSur(eLangue langue, int section)
{
    Note(QStringLiteral("OuvreFavorisSur %1 %2").arg(int(langue)).arg(section));
    return true;
}

void AppliEnregistreuse::RafraichisFavoris() { Note(QStringLiteral("RafraichisFavoris")); }

bool AppliEnregistreuse::TraiteLienInterne(TypeAction action, ParametresLien const &parametres)
{
    QStringList paires;
    for (auto const &[cle, valeur] : parametres)
        paires << QString::fromStdString(cle) + QLatin1Char('=') + QString::fromStdString(valeur);
    // Sorting makes the line independent of the order in which the container yields its
    // parameters, so a test can compare it with a fixed text. Whole key=value strings are
    // compared.
    std::sort(paires.begin(), paires.end());
    Note(QStringLiteral("TraiteLienInterne %1 %2").arg(static_cast<int>(action)).arg(paires.join(QLatin1Char('&'))));
    return reponseLienInterne;
}

void AppliEnregistreuse::TraiteApplicationActivee()
{
    Note(QStringLiteral("TraiteApplicationActivee"));
    Appli::TraiteApplicationActivee();
}

void AppliEnregistreuse::TraiteApplicationDesactivee()
{
    Note(QStringLiteral("TraiteApplicationDesactivee"));
    Appli::TraiteApplicationDesactivee();
}

void AppliEnregistreuse::EcritPreferences() { Note(QStringLiteral("EcritPreferences")); }

// Only the line is left, so a test can exercise the uninstall path without this call removing
// anything.
void AppliEnregistreuse::NettoieDesinstallation() { Note(QStringLiteral("NettoieDesinstallation")); }

// ---- Settings changes (the preferences store) ----

void AppliEnregistreuse::NotifieCorrecteursChangementReglages(unsigned int drapeaux)
{
    // Flags are written in hexadecimal, so 18 appears as 0x12. The call stops here and does not
    // reach the base notification.
    Note(QStringLiteral("NotifieCorrecteursChangementReglages 0x%1").arg(drapeaux, 0, 16));
}

void AppliEnregistreuse::RafraichisFenetresModules()
{
    Note(QStringLiteral("RafraichisFenetresModules"));
    Appli::RafraichisFenetresModules();
}

void AppliEnregistreuse::MetsAJourApparenceFenetres(bool policesChangees, bool couleursChangees,
                                                    bool couleurSoulignesChangee)
{
    // The line is all that happens: no window is restyled, so a test checks the three switches and
    // not their effect.
    Note(QStringLiteral("MetsAJourApparenceFenetres %1 %2 %3")
             .arg(int(policesChangees))
             .arg(int(couleursChangees))
             .arg(int(couleurSoulignesChangee)));
}

bool AppliEnregistreuse::RetablisDialogues(QWidget *)
{
    Note(QStringLiteral("RetablisDialogues"));
    // A refused confirmation answers false and leaves the remembered answers untouched. The line
    // is already written, so the journal alone does not tell a refusal from an acceptance.
    if (!confirmationRetablisDialogues)
        return false;
    // With no preferences object there is nothing to forget, and the answer is still true.
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        prefs->OublieReponsesDialogues();
    return true;
}

bool AppliEnregistreuse::TraiteActionReglage(QWidget *panneau, UniChaine const &nomAction)
{
    // The action name is written without quotes, unlike most texts in the journal, so an expected
    // line must leave them out.
    Note(QStringLiteral("TraiteActionReglage %1").arg(QString(nomAction)));
    return Appli::TraiteActionReglage(panneau, nomAction);
}

void AppliEnregistreuse::OuvrePreferencesSurReglage(Reglage const *reglage, int valeur)
{
    // A null setting gives an empty key, so the line then has two spaces before the value.
    Note(QStringLiteral("OuvrePreferencesSurReglage %1 %2")
             .arg(reglage == nullptr ? QString() : QString(reglage->DonneCle(u'/')))
             .arg(valeur));
}

void AppliEnregistreuse::MontreFenModulesAuLieuDe(QorvDefs::eTypeModule module)
{
    Note(QStringLiteral("MontreFenModulesAuLieuDe %1").arg(int(module)));
}

void AppliEnregistreuse::VideHistoriqueCorrecteur()
{
    Note(QStringLiteral("VideHistoriqueCorrecteur"));
    Appli::VideHistoriqueCorrecteur();
}

void AppliEnregistreuse::RafraichisApresSynchro()
{
    Note(QStringLiteral("RafraichisApresSynchro"));
    Appli::RafraichisApresSynchro();
}

void AppliEnregistreuse::TraiteFavorisIncompatibles(DErreur const &erreur)
{
    // Only the error's code goes into the line; the base receives the whole error.
    Note(QStringLiteral("TraiteFavorisIncompatibles %1").arg(erreur.DonneCode()));
    Appli::TraiteFavorisIncompatibles(erreur);
}

void AppliEnregistreuse::DesactivePreferencesSynchro(int masque)
{
    Note(QStringLiteral("DesactivePreferencesSynchro %1").arg(masque));
    Appli::DesactivePreferencesSynchro(masque);
}

void AppliEnregistreuse::MetsAJourFenDicoPersoSiOuverte(unsigned int drapeaux)
{
    // These flags are written in decimal, unlike those of NotifieCorrecteursChangementReglages: 16
    // appears here as 16 and there as 0x10.
    Note(QStringLiteral("MetsAJourFenDicoPersoSiOuverte %1").arg(drapeaux));
}

void AppliEnregistreuse::AppliqueModificationsDonneesPerso()
{
    // The base runs after the line, so a test needs no separate step to have the changes applied.
    Note(QStringLiteral("AppliqueModificationsDonneesPerso"));
    Appli::AppliqueModificationsDonneesPerso();
}
