#include "Quorvel/preferences/CtrlPersonnalisation.h"

#include <functional>
#include <utility>

#include <QString>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/preferences/RoutinesMigrationPreferenceQuorvel.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/preferences/FabriqueFenetrePersonnalisation.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences/IdentificationProduit.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/ReseauIniQuorvel.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/composites/DAlerte.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

CtrlPersonnalisation *gCtrlPersonnalisation = nullptr;

// The page texts that keep their last two words together.
constexpr char kContexteInsecable[] = "Mettre un espace insécable entre le dernier et l'avant dernier mot";

UniChaine Texte(char const *identifiant) { return TraduisPourApplication(identifiant); }
UniChaine TexteInsecable(char const *identifiant) { return TraduisPourApplication(identifiant, kContexteInsecable); }

void JournalisePersonnalisation(QString const &texte)
{
    Journalisation::AjouteEntree(DJournalisation(u"Lancement"), NiveauInfo, texte.toUtf8().constData());
}

std::function<bool(eLangue)> &TestModuleInstalle()
{
    static std::function<bool(eLangue)> test;
    return test;
}

bool ModuleInstalle(eLangue langue)
{
    if (TestModuleInstalle())
        return TestModuleInstalle()(langue);
    return libparlance::LibparlanceEstInstallay(langue);
}

struct EssaiPersonnalisation {
    std::function<bool(eLangue)> demandee;
    std::function<void(eLangue)> completee;
};

EssaiPersonnalisation &TestPersonnalisation()
{
    static EssaiPersonnalisation essai;
    return essai;
}

UniChaine Traduis(ChaineLocalisable const &texte) { return LocaliserPourApplication(texte); }

ReglagesLing *ReglagesLingDe(ContextePerso *contexte)
{
    if (contexte == nullptr)
        return nullptr;
    return dynamic_cast<ReglagesLing *>(&contexte->DonneReglagesLinguistiques());
}

bool AfficherNouveautes()
{
    ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
    return reglages != nullptr && reglages->DonneAfficherNouveautes();
}

} // namespace

QuestionPersonnalisation::QuestionPersonnalisation(Reglage const &reglage) : titre(Traduis(reglage.DonneTitre()))
{
    if (reglage.NbEnfants() >= 2)
        if (Reglage const *deuxieme = reglage.EnfantALIndex(1))
            texte2 = Traduis(deuxieme->DonneTitre());
    if (reglage.NbEnfants() >= 1) {
        reponse = reglage.EnfantALIndex(0);
        if (reponse != nullptr)
            texte3 = Traduis(reponse->DonneExplication());
    }
}

void CtrlPersonnalisation::FenetrePersonnalisationAbs::AfficheQuestions()
{
    VideQuestions();
    MetsTitre(controleur.DonneTitreFenetre());
    for (QuestionPersonnalisation const &question : controleur.DonneQuestions())
        AjouteQuestion(question);
    MetsTexteBouton(controleur.DonneTexteBouton());
}

CtrlPersonnalisation *CtrlPersonnalisation::AlloueInstance(ContextePerso *contexte)
{
    delete gCtrlPersonnalisation;
    gCtrlPersonnalisation = new CtrlPersonnalisation(contexte);
    return gCtrlPersonnalisation;
}

CtrlPersonnalisation *CtrlPersonnalisation::Instance() { return gCtrlPersonnalisation; }

void CtrlPersonnalisation::MetsTestPersonnalisation(std::function<bool(eLangue)> demandee,
                                                    std::function<void(eLangue)> completee)
{
    TestPersonnalisation() = {std::move(demandee), std::move(completee)};
}

void CtrlPersonnalisation::MetsTestModuleInstalle(std::function<bool(eLangue)> test)
{
    TestModuleInstalle() = std::move(test);
}

void CtrlPersonnalisation::LibereInstance()
{
    delete gCtrlPersonnalisation;
    gCtrlPersonnalisation = nullptr;
}

CtrlPersonnalisation::CtrlPersonnalisation(ContextePerso *contexte) : contexte(contexte) {}

CtrlPersonnalisation::~CtrlPersonnalisation()
{
    if (gCtrlPersonnalisation == this)
        gCtrlPersonnalisation = nullptr;
}

CtrlPersonnalisation::FenetrePersonnalisationAbs *CtrlPersonnalisation::DonneFenetre()
{
    if (!fenetre)
        fenetre.reset(CreeFenetrePersonnalisation(*this));
    return fenetre.get();
}

bool CtrlPersonnalisation::MontrePage(char const *nom, UniChaine const &titre, UniChaine const &titreDePage,
                                      UniChaine const &texte, UniChaine const &bouton, UniChaine const *etiquette,
                                      int genre)
{
    titreFenetre = titre;
    titrePage = titreDePage;
    textePage = texte;
    texteBouton = bouton;
    if (etiquette != nullptr)
        etiquetteEtape = *etiquette;
    FenetrePersonnalisationAbs *vue = DonneFenetre();
    if (vue == nullptr) {
        JournalisePersonnalisation(QStringLiteral("Personnalisation : page %1 sautée, aucune fenêtre").arg(QLatin1String(nom)));
        return false;
    }
    // Asked to end while it starts (a signal handled by a wait of the
    // start-up): the page's own loop would hold the program, and the request
    // that came can no longer end it.
    if (EtatApplication::EnTrainDeQuitter()) {
        JournalisePersonnalisation(QStringLiteral("Personnalisation : page %1 sautée, fin demandée").arg(QLatin1String(nom)));
        return false;
    }
    vue->MetsTitre(titreFenetre);
    vue->MetsTexteBouton(texteBouton);
    vue->AffichePage(genre);
    return true;
}

void CtrlPersonnalisation::PrepareBienvenue(UniChaine const &titre)
{
    if (!AfficherNouveautes())
        return;
    MontrePage("bienvenue", titre, Texte("Bienvenue dans Quorvel"),
               TexteInsecable("L’installation du logiciel est complétée. Suivez les prochaines étapes pour commencer à "
                              "utiliser Quorvel."),
               Texte("Commencer"), nullptr, kPageBienvenue);
}

bool CtrlPersonnalisation::PrepareIntegration(UniChaine const &titre)
{
    if (!AfficherNouveautes())
        return false;
    UniChaine const etiquette = Texte("Personnalisation");
    return MontrePage("intégration", titre, Texte("Intégration d’Quorvel à vos logiciels"),
                      TexteInsecable("Grâce à l’utilitaire Vorlink, vous pouvez ajouter des connecteurs pour appeler le "
                                     "correcteur, les dictionnaires et les guides linguistiques directement là où vous "
                                     "écrivez."),
                      Texte("Ouvrir Vorlink"), &etiquette, kPageIntegration);
}

bool CtrlPersonnalisation::PreparePersonnalisationCompletee(UniChaine const &titre)
{
    UniChaine const etiquette = Texte("Personnalisation");
    return MontrePage("personnalisation complétée", titre, Texte("Personnalisation complétée"),
                      TexteInsecable("Vos données de personnalisation ont été importées avec succès!"),
                      Texte("Continuer"), &etiquette, kPageCompletee);
}

bool CtrlPersonnalisation::SynchronisationDisponible() const
{
    ReglagesQuorvel const *catalogue = ReglagesQuorvel::Instance();
    return catalogue != nullptr && EstSynchroNuvarisDisponible() && catalogue->ChoixSynchronisationAFaire();
}

bool CtrlPersonnalisation::PrepareSynchronisation(UniChaine const &titre)
{
    ReglagesQuorvel *catalogue = ReglagesQuorvel::Instance();
    if (catalogue == nullptr)
        return false;
    if (!SynchronisationDisponible()) {
        catalogue->AppliqueChoixSynchronisation();
        return false;
    }
    ++nombrePages;
    questionsSynchronisation = true;
    UniChaine const etiquette = Texte("Personnalisation");
    bool const montree = MontrePage(
        "synchronisation", titre, Texte("Synchronisez vos données"),
        TexteInsecable("La synchronisation vous permet de retrouver vos données personnalisées (favoris, dictionnaires "
                       "personnels, réglages, etc.) sur chacun des appareils où vous utilisez Quorvel. Vous pouvez "
                       "modifier ce choix plus tard dans les réglages."),
        Texte("Continuer"), &etiquette, kPageQuestions);
    // Without a window the choice is not made: it stays due.
    if (!montree) {
        --nombrePages;
        return false;
    }
    catalogue->AppliqueChoixSynchronisation();
    synchronisationChoisie = catalogue->DonneSynchroFavoris() || catalogue->DonneSynchroDicosPersos() ||
                             catalogue->DonneSynchroReglages() || catalogue->DonneSynchroAlertesMasquees();
    return true;
}

bool CtrlPersonnalisation::LangueDisponible(eLangue laLangue) const
{
    if (laLangue != eLangue::Francais && laLangue != eLangue::Anglais)
        return false;
    if (!ModuleInstalle(laLangue))
        return false;
    if (TestPersonnalisation().demandee)
        return TestPersonnalisation().demandee(laLangue);
    ReglagesLing const *ling = ReglagesLingDe(contexte);
    return ling != nullptr && ling->DoitAfficherPersonnalisation(laLangue);
}

bool CtrlPersonnalisation::PrepareLangue(eLangue laLangue, UniChaine const &titre)
{
    langue = laLangue;
    titreFenetre = titre;
    if (!LangueDisponible(laLangue))
        return false;
    // The total of the run is fixed by its first language page: the steps
    // counted before it and every language page that applies, so that each
    // page shows the same total.
    if (totalEtapes == 0)
        totalEtapes = nombrePages + (LangueDisponible(eLangue::Francais) ? 1 : 0) +
                      (LangueDisponible(eLangue::Anglais) ? 1 : 0);
    int const etape = nombrePages + 1;
    questionsSynchronisation = false;
    UniChaine const libelle = laLangue == eLangue::Francais ? Texte("le <b>français</b>") : Texte("l’<b>anglais</b>");
    UniChaine titreDePage;
    if (ModuleInstalle(eLangue::Francais) && ModuleInstalle(eLangue::Anglais))
        titreDePage = UniChaine(QString(TraduisPourApplication("Personnalisez votre Quorvel pour {1}",
                                                               "L’argument est une langue (le francais/l’anglais)"))
                                    .replace(QStringLiteral("{1}"), QString(libelle)));
    else
        titreDePage = Texte("Personnalisez votre Quorvel");
    UniChaine const texte = TexteInsecable("Ces précisions permettent un premier ajustement des outils d’Quorvel à vos "
                                           "besoins. Recourez en tout temps aux réglages d’Quorvel pour les modifier ou "
                                           "pour effectuer des ajustements plus avancés.");
    UniChaine const bouton = AfficherNouveautes() ? Texte("Continuer") : Texte("Enregistrer");
    UniChaine etiquette = Texte("Personnalisation");
    if (totalEtapes > 1)
        etiquette = UniChaine(QString(TraduisPourApplication("Personnalisation ({1}/{2})"))
                                  .replace(QStringLiteral("{1}"), QString::number(etape))
                                  .replace(QStringLiteral("{2}"), QString::number(totalEtapes)));
    ++nombrePages;
    if (!MontrePage(laLangue == eLangue::Francais ? "français" : "anglais", titre, titreDePage, texte, bouton,
                    &etiquette, laLangue == eLangue::Francais ? kPageLangueFrancais : kPageLangueAnglais)) {
        --nombrePages;
        return false;
    }
    if (ReglagesLing *ling = ReglagesLingDe(contexte))
        ling->PersonnalisationCompletee(laLangue);
    if (TestPersonnalisation().completee)
        TestPersonnalisation().completee(laLangue);
    return true;
}

std::vector<QuestionPersonnalisation> CtrlPersonnalisation::DonneQuestionsLangue() const
{
    std::vector<QuestionPersonnalisation> questions;
    ReglagesLing *ling = ReglagesLingDe(contexte);
    if (ling == nullptr)
        return questions;
    std::vector<Reglage *> reglagesQuestions;
    ling->DonneReglagesPersonnalisation(langue, reglagesQuestions);
    for (Reglage const *reglage : reglagesQuestions)
        if (reglage != nullptr)
            questions.emplace_back(*reglage);
    return questions;
}

std::vector<QuestionPersonnalisation> CtrlPersonnalisation::DonneQuestionsSynchronisation() const
{
    std::vector<QuestionPersonnalisation> questions;
    ReglagesQuorvel const *catalogue = ReglagesQuorvel::Instance();
    if (catalogue == nullptr)
        return questions;
    std::vector<Reglage *> reglagesQuestions;
    catalogue->DonneReglagesPageSynchronisation(reglagesQuestions);
    for (Reglage const *reglage : reglagesQuestions)
        if (reglage != nullptr)
            questions.emplace_back(*reglage);
    return questions;
}

std::vector<QuestionPersonnalisation> CtrlPersonnalisation::DonneQuestions() const
{
    return questionsSynchronisation ? DonneQuestionsSynchronisation() : DonneQuestionsLangue();
}

bool CtrlPersonnalisation::PersonnalisationDue() const
{
    return SynchronisationDisponible() || LangueDisponible(eLangue::Francais) || LangueDisponible(eLangue::Anglais);
}

void CtrlPersonnalisation::LancePersonnalisation()
{
    reglages = ReglagesQuorvel::Instance();
    enCours = true;
    ReseauIniQuorvel const *ini = ReseauIniQuorvel::Instance(false);
    if (ini != nullptr) {
        int const langueUtilisateur = ini->DonnePreference(ReseauIniQuorvel::ePersoLangueUtilisateur);
        int const region = ini->DonnePreference(ReseauIniQuorvel::ePersoRegion);
        int const regionAnglaise = ini->DonnePreference(ReseauIniQuorvel::ePersoRegionAnglaise);
        int const graphie = ini->DonnePreference(ReseauIniQuorvel::ePersoGraphie);
        if (langueUtilisateur != 0 || region != -1 || regionAnglaise != -1 || graphie != -1)
            if (ReglagesLing *ling = ReglagesLingDe(contexte))
                ling->MetsPersonnalisationSelonFichierConfigurationReseau(static_cast<unsigned int>(langueUtilisateur),
                                                                          region, regionAnglaise, graphie);
    }
    UniChaine const titre = Texte("Personnalisation d’Quorvel");
    bool const synchronisation = PrepareSynchronisation(titre);
    RoutinesMigrationPreferenceQuorvel::RecupereJeuReglagesNuvaris();
    bool permis = true;
    if (ini != nullptr && ini->DonneReseauIniPresent())
        ReseauIni::EtatPermisEtPresent(ini->DonnePreference(ReseauIniQuorvel::eAfficherAccompagnement), permis);
    eLangue const premiere =
        Traductions::DonneLanguePourApplicationCourante() == eLangue::Francais ? eLangue::Francais : eLangue::Anglais;
    eLangue const seconde = premiere == eLangue::Francais ? eLangue::Anglais : eLangue::Francais;
    bool const langue1 = PrepareLangue(premiere, titre);
    bool const langue2 = PrepareLangue(seconde, titre);
    if (synchronisation || langue1 || langue2) {
        if (Prefs *prefs = Prefs::Instance())
            prefs->SauvegardeReglagesEtPreferences();
    } else if (permis) {
        PreparePersonnalisationCompletee(titre);
    }
    if (permis)
        PrepareIntegration(DonneNomProduit());
    demarre = true;
    enCours = false;
    if (fenetre)
        fenetre->Termine();
}

void CtrlPersonnalisation::PrepareNouvelleEdition(UniChaine const &titre)
{
    ReglagesQuorvel *catalogue = ReglagesQuorvel::Instance();
    if (catalogue == nullptr)
        return;
    bool lu = false;
    int const edition = QString(DonneVersionMajeure()).toInt(&lu);
    if (!lu || catalogue->DonneNumeroEdition() >= edition)
        return;
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    bool const anciennes = prefs != nullptr && !prefs->EstSansVersionPrecedente();
    // The what's-new page is due but cannot be shown: the edition is not
    // recorded, so that it shows once the window exists.
    if (!anciennes && DonneFenetre() == nullptr) {
        JournalisePersonnalisation(QStringLiteral("Personnalisation : page nouveautés sautée, aucune fenêtre"));
        return;
    }
    titreFenetre = titre;
    texteBouton = Texte("Fermer");
    catalogue->MetsNumeroEdition(edition);
    PrefsGeneralesQt registre(EnvironnementConnexion::DonneCleProduit(true), eModeAdaptateurs2, eAccesLectureEcriture);
    registre.EcrisUneValeurEnModeAdaptateur(UniChaine(u"preferences/numeroEditionQuorvel"), QVariant(edition));
    if (anciennes)
        return;
    FenetrePersonnalisationAbs *vue = DonneFenetre();
    vue->MetsTitre(titreFenetre);
    vue->MetsTexteBouton(texteBouton);
    vue->AffichePage(kPageNouveautes);
}

bool CtrlPersonnalisation::FenetreDisponible() { return DonneFenetre() != nullptr; }

void CtrlPersonnalisation::FermePages()
{
    if (fenetre && fenetre->EstAffichee())
        fenetre->Termine();
}

std::unique_ptr<DDialogue::DAlerteReceveur> CtrlPersonnalisation::CreeReceveurDeconnexion()
{
    return std::make_unique<ReceveurDeconnexionCompteBrenmar>();
}

void CtrlPersonnalisation::DemandeConfirmationDeconnexion(DDialogue::DAlerteReceveur *receveur, QWidget *parent)
{
    DAlerteInfo const question(DAlerteInfo::kQuestion, Texte("Voulez-vous vraiment vous déconnecter d’Quorvel?"),
                               Texte("Quorvel devra être relancé et vous devrez vous connecter de nouveau à votre compte "
                                     "Brenmar pour pouvoir l’utiliser. Les dernières modifications aux réglages ne "
                                     "seront pas sauvegardées."),
                               UniChaine());
    DAlerte(parent, receveur, question, DDialogue::kBoutonMaison1 | DDialogue::kBoutonAnnuler, DDialogue::kBoutonAucun,
            DDialogue::kBoutonAnnuler, Texte("Relancer Quorvel"));
}

void ReceveurDeconnexionCompteBrenmar::TraiteReponseDAlerte(int const &, DDialogue::eBoutons reponse)
{
    if (reponse != DDialogue::kBoutonMaison1)
        return;
    if (Appli *appli = Appli::Instance())
        appli->DeconnecteCompte();
    if (ICApp *app = ICApp::Instance())
        app->DemandeRelance(5, true, false);
}
