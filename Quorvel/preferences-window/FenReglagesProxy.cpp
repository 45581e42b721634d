/*
 * Runs a small modal dialog on a private copy of the live settings: the constructor makes the copy
 * and puts one panel on it, and Accepte carries the result back. When the panel reports a change,
 * the user's answer decides between staying in the dialog, saving, and saving followed by a
 * restart request. Accepte keeps a strict order: the panel's own save step, the transfer to the
 * live object, the write to disk, then the restart.
 */
#include "Quorvel/preferences-window/FenReglagesProxy.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QVBoxLayout>

#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/preferences-window/FenPreferences.h"
#include "Quorvel/preferences/JournalPreferences.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences-window/VuePanneauReglage.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/FenPanneauMaison.h"

FenReglagesProxy::FenReglagesProxy(ContextePerso *contexte) : QDialog(nullptr, Qt::WindowSystemMenuHint), contextePerso(contexte)
{
    // The copy has to exist before the panel, because the setting given to MetsReglage is looked
    // up in it and the panel receives this dialog as its context.
    DonneReglagesModifiables();
    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    if (reglagesModifiables != nullptr)
        MetsReglage(reglagesModifiables->DonneReglageQuorvel(
            ReglagesQuorvel::Id(ReglagesQuorvel::kTablePanneauProxy, 0)));
    panneau = new VuePanneauReglage(contextePerso, this, this, true);
    disposition->addWidget(panneau);
    setModal(true);
    disposition->addStretch();
    auto *cadre = new QFrame(this);
    cadre->setObjectName(QStringLiteral("frameBoutons"));
    auto *dispositionCadre = new QVBoxLayout(cadre);
    boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, cadre);
    dispositionCadre->addWidget(boutons);
    disposition->addWidget(cadre);
    QString const feuille = FenPreferences::FeuilleDeStyleReglages(font());
    if (!feuille.isEmpty())
        setStyleSheet(feuille);
    // OK goes through Accepte, which may keep the dialog open, while Cancel closes directly and
    // leaves the copy unused.
    connect(boutons, &QDialogButtonBox::accepted, this, &FenReglagesProxy::Accepte);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

FenReglagesProxy::~FenReglagesProxy()
{
    // The panel shows nodes of the copy, which the base deletes.
    delete panneau;
    // Deleting the panel also took it off this dialog's list of children, so the base does not
    // delete it a second time.
    panneau = nullptr;
}

ReglagesQuorvel *FenReglagesProxy::DonneReglagesModifiables()
{
    // The copy is made once, so the panel and Accepte work on the same object. Without a live
    // instance the result is null, and the next call tries again.
    if (reglagesModifiables == nullptr && ReglagesQuorvel::Instance() != nullptr)
        reglagesModifiables = new ReglagesQuorvel(*ReglagesQuorvel::Instance());
    return reglagesModifiables;
}

void FenReglagesProxy::Accepte()
{
    FenPanneauMaison *maison = panneau != nullptr ? panneau->DonnePanneauMaison() : nullptr;
    // Without a panel or a change there is nothing to ask or write, and the dialog just closes.
    if (maison == nullptr || !maison->ContientModifications()) {
        accept();
        return;
    }
    auto texte = [](char const *t) { return UniChaine(TraduisTexteQuorvel(t)); };
    DAlerteInfo const info(DAlerteInfo::kInformation,
                           texte("Le serveur proxy a été modifié. Voulez-vous relancer Quorvel maintenant?"),
                           texte("Une fois relancé, Quorvel utilisera le nouveau mode sélectionné."), UniChaine());
    DDialogue::eBoutons const reponse =
        DAlerte(this, info, DDialogue::kBoutonMaison1 | DDialogue::kBoutonMaison2 | DDialogue::kBoutonAnnuler,
                DDialogue::kBoutonMaison2, DDialogue::kBoutonAnnuler, texte("Plus tard"), texte("Maintenant"));
    // Returning without accept() keeps the dialog open with the edits still in the copy; nothing
    // has been applied yet.
    if (reponse == DDialogue::kBoutonAnnuler || reponse == DDialogue::kBoutonAucun)
        return;
    // The signal and the panel's save step come before the getters below, so whatever they put
    // into the copy is carried over.
    emit SignalAppliquerModifications();
    maison->PriseSauvegardePreferences();
    ReglagesQuorvel *global = ReglagesQuorvel::Instance();
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    if (global != nullptr && reglagesModifiables != nullptr) {
        global->MetsTypeProxy(reglagesModifiables->DonneTypeProxy());
        global->MetsPortProxy(reglagesModifiables->DonnePortProxy());
        global->MetsAdresseProxy(reglagesModifiables->DonneAdresseProxy());
    }
    if (prefs != nullptr) {
        // Cleared first, so that a failure read after Ecris belongs to this write and not to an
        // earlier one.
        EffaceEchecEcriturePreferences();
        prefs->SauvegardeSection(UniChaine());
        // The section is kept in the store's caches: written now, so that a
        // failure is told while the user is there.
        if (!prefs->Ecris(false)) {
            // Taken by value before the record is cleared, since the alert below still needs the
            // file and the reason.
            EchecEcriturePreferences const echec = DonneEchecEcriturePreferences();
            EffaceEchecEcriturePreferences();
            DAlerte(this, DAlerteInfo(DAlerteInfo::kErreur,
                                      FormateTexteQuorvel("Le fichier «\u00a0{1}\u00a0» n’a pas pu être enregistré.",
                                                          UniChaine(echec.fichier)),
                                      UniChaine(echec.raison), UniChaine()));
        }
    }
    // kBoutonMaison2 is the answer that restarts; kBoutonMaison1 saves only. The request waits
    // until the write has been tried and a failure shown.
    if (reponse == DDialogue::kBoutonMaison2)
        if (ICApp *app = ICApp::Instance())
            app->DemandeRelance(1, false, false);
    accept();
}
