// The application's clearing of the shared navigation histories, which the
// favourites window asks for without knowing which windows are open.

#include "Quorvel/application-core/Appli.h"
#include "libappcore/connector/QorvDefs.h"
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlEtats.h"
#include "Quorvel/dictionaries/CtrlGuides.h"
#include "Quorvel/dictionaries/StockageHistoriqueNavigation.h"
#include "Quorvel/guides-favourites/FenGuides.h"
#include "Quorvel/library-window/FenDictionnaires.h"

void Appli::EffaceHistorique(int genre)
{
    if (genre == 2) {
        // The open window's controller also forgets its current entry and
        // shows the empty page; without one, a passing controller clears and
        // saves the same settings.
        auto *const fenetre = dynamic_cast<FenDictionnaires *>(DonneFenModule(QorvDefs::kModuleDictionnaires, false));
        if (CtrlBibliotheque *const ctrl = fenetre ? fenetre->DonneCtrl() : nullptr) {
            ctrl->EffaceHistorique();
            return;
        }
        std::shared_ptr<CtrlEtats> const h = DonneCtrlBibliotheque(0);
        if (contextePerso) {
            // The passing controller takes the history's source for its life:
            // another one's is given back after.
            SourceEtats *const avant = h ? h->DonneSource() : nullptr;
            {
                CtrlBibliotheque passager(contextePerso.get());
                passager.EffaceHistorique();
                // The empty page it opened is no page the user read: the
                // history stays empty, and is saved so (without the
                // controller as its source, whose current page the saving
                // would record again).
                if (h) {
                    h->OublieSource(&passager);
                    h->Vide();
                }
                passager.SauvegardeHistorique();
            }
            if (h && avant != nullptr && h->DonneSource() == nullptr)
                h->MetsSource(avant);
        } else if (h) {
            h->Vide();
        }
    } else if (genre == 3) {
        auto *const fenetre = dynamic_cast<FenGuides *>(DonneFenModule(QorvDefs::kModuleGuides, false));
        if (fenetre != nullptr) {
            fenetre->DonneCtrlGuides().EffaceHistorique();
            return;
        }
        std::shared_ptr<CtrlEtats> const h = DonneCtrlBibliotheque(1);
        if (contextePerso) {
            // A passing controller, the history's source for its life, forgets
            // the recent searches and the remembered article.
            SourceEtats *const avant = h ? h->DonneSource() : nullptr;
            {
                CtrlGuides passager(*contextePerso);
                passager.EffaceHistorique();
                // Its saving recorded the article it starts on, which no one
                // read.
                if (h) {
                    h->OublieSource(&passager);
                    h->Vide();
                }
                if (StockageHistoriqueNavigation *const stockage = StockageHistoriqueNavigation::Instance())
                    stockage->SauvegardeGuides({}, {});
            }
            if (h && avant != nullptr && h->DonneSource() == nullptr)
                h->MetsSource(avant);
        } else if (h) {
            h->Vide();
        }
    }
}
