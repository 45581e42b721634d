// The desktop commands carried out on the running application.

#include "Quorvel/application/CommunicationQuorvelBureauServeurWin.h"

#include <exception>

#include <QApplication>
#include <QString>

#include "Quorvel/application/ApplicationPourRequetes.h"
#include "libcorekit/platform/Journalisation.h"

namespace {

DJournalisation const kCategorieServeurBureau(u"Lancement");

} // namespace

// Only a reference is kept: the application must outlive this object.
CommunicationQuorvelBureauServeurWin::CommunicationQuorvelBureauServeurWin(ApplicationPourRequetes &application)
    : monApplication(application)
{
}

CommunicationQuorvelBureauServeurWin::~CommunicationQuorvelBureauServeurWin() = default;

bool CommunicationQuorvelBureauServeurWin::EstValide() const
{
    return true;
}

void CommunicationQuorvelBureauServeurWin::ClientOleEnFermeture(UniChaine const &) {}

bool CommunicationQuorvelBureauServeurWin::DonneDialogModalOuvert(UniChaine)
{
    // Qt knows the modal widgets of its own process only, so a dialogue open in the calling
    // program does not count.
    return QApplication::activeModalWidget() != nullptr;
}

void CommunicationQuorvelBureauServeurWin::FermeModuleDuCourriel(UniChaine const &idCourriel)
{
    if (idCourriel.EstVide())
        return;
    try {
        monApplication.FermeCorrecteurDocument(idCourriel);
    } catch (std::exception const &e) {
        // The caller (the e-mail add-in) can do nothing with the failure.
        Journalisation::AjouteEntree(kCategorieServeurBureau, NiveauErreur,
                                     (QStringLiteral("FermeModuleDuCourriel : ") + QString::fromUtf8(e.what()))
                                         .toUtf8()
                                         .constData());
    } catch (...) {
        // Whatever does not derive from std::exception ends here, so that nothing thrown by the
        // closing reaches the caller.
        Journalisation::AjouteEntree(kCategorieServeurBureau, NiveauErreur, "FermeModuleDuCourriel : exception inconnue");
    }
}

void CommunicationQuorvelBureauServeurWin::NouveauDocumentInterne(UniChaine)
{
    monApplication.NouveauDocumentInterne();
}

void CommunicationQuorvelBureauServeurWin::OuvreAProposQuorvel(UniChaine)
{
    monApplication.MontreFenAPropos();
}

void CommunicationQuorvelBureauServeurWin::OuvrePreferences(UniChaine)
{
    monApplication.OuvrePreferencesSurPage(1);
}

void CommunicationQuorvelBureauServeurWin::OuvreDictionnairePersonnel(UniChaine texte)
{
    // The application takes a QString here, hence the conversion, while LanceOutil below receives
    // the UniChaine as it is.
    monApplication.MontreDictionnairePersonnel(static_cast<QString>(texte));
}

void CommunicationQuorvelBureauServeurWin::OuvreDictionnaires(UniChaine texte, uint32_t ouvrage, eLangue langue)
{
    // Text, work and language go through unchanged; OuvreGuides differs only by the module it
    // names.
    monApplication.LanceOutil(QorvDefs::kModuleDictionnaires, ouvrage, texte, langue);
}

void CommunicationQuorvelBureauServeurWin::OuvreGuides(UniChaine texte, uint32_t ouvrage, eLangue langue)
{
    monApplication.LanceOutil(QorvDefs::kModuleGuides, ouvrage, texte, langue);
}

void CommunicationQuorvelBureauServeurWin::OuvreCorrecteur(UniChaine)
{
    // The corrector starts empty: the caller's text is dropped, the work is 0, and
    // eLangue::Invalide stands for no particular language.
    monApplication.LanceOutil(QorvDefs::kModuleCorrecteur, 0, UniChaine(), eLangue::Invalide);
}

void CommunicationQuorvelBureauServeurWin::LanceOutilSurFenetreQuorvel(QorvDefs::eTypeModule module, uint32_t ouvrage)
{
    // The personal-dictionaries window is asked first, and a free tool is launched only when it
    // declines. The order matters once that window can accept, since otherwise one command would
    // act twice.
    if (LanceOutilSurDicoPerso(module, ouvrage))
        return;
    monApplication.LanceOutil(module, ouvrage, UniChaine(), eLangue::Invalide);
}

bool CommunicationQuorvelBureauServeurWin::LanceOutilSurDicoPerso(QorvDefs::eTypeModule, uint32_t)
{
    // The personal-dictionaries window is not built yet: it is never current.
    return false;
}

bool CommunicationQuorvelBureauServeurWin::QuitterApplication(bool)
{
    // The lambda holds a pointer to the application and not to this object, so it does not depend
    // on this server still existing when it runs. The application itself must still be there.
    ApplicationPourRequetes *const application = &monApplication;
    // Closing is handed over and not done here, so that the caller gets its answer before the
    // application starts to go away. The result of DemandeFermeture is dropped, which is why the
    // answer below cannot tell of a refusal.
    ApresReponseAppelEnCours([application] { application->DemandeFermeture(false, true); });
    return true;
}

void CommunicationQuorvelBureauServeurWin::RafraichirPreferenceMenuContextuel()
{
    monApplication.RafraichitMenuContextuel();
}

UniChaine CommunicationQuorvelBureauServeurWin::ExecuteRequete(UniChaine)
{
    return UniChaine();
}

bool CommunicationQuorvelBureauServeurWin::ApplicationEstCachay()
{
    return monApplication.AucuneFenetreVisible();
}

void CommunicationQuorvelBureauServeurWin::AfficheFenetresQuorvel()
{
    monApplication.MontreFenetresModules();
}

void CommunicationQuorvelBureauServeurWin::CacheFenetresQuorvel()
{
    monApplication.CacheFenetresModules();
}

void CommunicationQuorvelBureauServeurWin::LanceDicoAvecVedette(UniChaine const &, UniChaine const &, UniChaine const &)
{
}
