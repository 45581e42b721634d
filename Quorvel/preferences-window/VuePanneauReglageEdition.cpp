// The panel view's edit handlers: each writes at once into the node of the
// sender widget, refreshes what depends on it and tells the owner; and the
// panel's own flows: recommended values, language buttons, the padlock of
// locked settings, actions, links, colours, fonts, editable lists and the
// correction of search-complement addresses.

#include <cmath>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItem>
#include <QStandardItemModel>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/ConfigurationSysteme.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/preferences/ContexteDAffichage.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences-window/VuePanneauReglage.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "libappgui/gui/CommunicationProtegeeAgentVorlinkWin.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libcorekit/platform/LancementProcessus.h"
#include "libcorekit/platform/RoutinesRepertoireArbres.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/composites/DDialoguePolice.h"
#include "libguikit/composites/WidgetListeEditable.h"
#include "libguikit/core/DCheckBox.h"
#include "libguikit/core/DComboBox.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/DGroupBox.h"
#include "libguikit/core/DRadioButton.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/ContextePerso.h"

namespace panneaux_reglages {

namespace {

ChoixCouleur &SeamCouleur()
{
    static ChoixCouleur choix;
    return choix;
}

ChoixPolice &SeamPolice()
{
    static ChoixPolice choix;
    return choix;
}

QColor ChoisisCouleur(QColor const &initiale)
{
    if (SeamCouleur())
        return SeamCouleur()(initiale);
    return QColorDialog::getColor(initiale, nullptr, QString());
}

QFont ChoisisPolice(bool *accepte, QFont const &initiale)
{
    if (SeamPolice())
        return SeamPolice()(accepte, initiale);
    return DDialoguePolice::DonnePolice(accepte, initiale, nullptr, false);
}

} // namespace

void MetsChoixCouleur(ChoixCouleur choix)
{
    SeamCouleur() = std::move(choix);
}

void MetsChoixPolice(ChoixPolice choix)
{
    SeamPolice() = std::move(choix);
}

} // namespace panneaux_reglages

namespace {

constexpr char kProprietePanneau[] = "PanneauAssociay";

} // namespace

void VuePanneauReglage::PriseEtatChangayCaseACocher()
{
    Reglage *reglage = ReglageDe(sender());
    auto *boite = qobject_cast<DCheckBox *>(sender());
    if (reglage == nullptr || boite == nullptr)
        return;
    panneaux_reglages::MetsBooleen(reglage, boite->EstCochay());
    NotifieModification(boite);
}

void VuePanneauReglage::PriseEtatChangayGroupeACocher()
{
    Reglage *reglage = ReglageDe(sender());
    auto *groupe = qobject_cast<DGroupBox *>(sender());
    if (reglage == nullptr || groupe == nullptr)
        return;
    panneaux_reglages::MetsBooleen(reglage, groupe->DonneEstCochay());
    NotifieModification(groupe);
}

void VuePanneauReglage::PriseEtatChangayRangeeCaseACocher()
{
    Reglage *reglage = ReglageDe(sender());
    auto *boite = qobject_cast<DCheckBox *>(sender());
    if (reglage == nullptr || boite == nullptr)
        return;
    bool const coche = boite->EstCochay();
    panneaux_reglages::MetsBooleen(reglage, coche);
    if (QWidget *parent = boite->parentWidget())
        if (auto *grille = qobject_cast<QGridLayout *>(parent->layout())) {
            for (int r = 0; r < grille->rowCount(); ++r) {
                QLayoutItem *premier = grille->itemAtPosition(r, 0);
                if (premier == nullptr || premier->widget() != boite)
                    continue;
                for (int c = 1; c < grille->columnCount(); ++c)
                    if (QLayoutItem *cellule = grille->itemAtPosition(r, c); cellule && cellule->widget())
                        cellule->widget()->setEnabled(coche);
            }
        }
    NotifieModification(boite);
}

void VuePanneauReglage::PriseEtatChangayGroupeBoutonsExclusifs()
{
    auto *option = qobject_cast<DRadioButton *>(sender());
    if (option == nullptr || !option->EstCochay())
        return;
    QWidget *cadre = option->parentWidget();
    Reglage *reglage = ReglageDe(cadre);
    if (reglage == nullptr)
        return;
    int const valeur = option->property("ID").toInt();
    panneaux_reglages::MetsEntier(reglage, valeur);
    for (int i = 0; i < reglage->NbEnfants(); ++i) {
        Reglage *enfant = reglage->EnfantALIndex(i);
        if (QWidget *dependants = DonneWidget(enfant))
            dependants->setEnabled(panneaux_reglages::EntierDe(enfant) == valeur);
    }
    NotifieModification(cadre);
}

void VuePanneauReglage::PriseSelectionIndexCombo(int index)
{
    auto *liste = qobject_cast<QComboBox *>(sender());
    Reglage *reglage = ReglageDe(liste);
    if (liste == nullptr || reglage == nullptr)
        return;
    auto *dliste = qobject_cast<DComboBox *>(liste);
    if (index == 0 && dliste != nullptr && dliste->PremierElementCachay()) {
        if (liste->count() > 1)
            liste->setCurrentIndex(1);
        return;
    }
    if (index < 0)
        return;
    panneaux_reglages::MetsEntier(reglage, liste->itemData(index, Qt::UserRole).toInt());
    MetsInfobulleInterpreteeAvecContexte(liste, UniChaine(liste->itemData(index, Qt::UserRole + 1).toString()),
                                         panneaux_reglages::ArbreBalisesPreferences());
    NotifieModification(liste);
    if (contexte != nullptr)
        if (ReglagesLing *ling = DonneReglagesLing()) {
            ling->AjusteReglagesDependants(reglage);
            ActualiseWidgets(false);
        }
}

void VuePanneauReglage::PriseValeurChangayCurseur(int position)
{
    Reglage *reglage = ReglageDe(sender());
    if (reglage == nullptr)
        return;
    if (reglage->DonneType() == kReglageEchelle || reglage->PossedeOption(eOptionEchelleDecimale)) {
        if (dynamic_cast<ReglageDeTypeChaine *>(reglage) != nullptr)
            panneaux_reglages::MetsChaine(reglage, panneaux_reglages::ValeurCurseurDecimal(position));
    } else if (reglage->DonneType() == kReglageEntierEchelle) {
        panneaux_reglages::MetsEntier(reglage, position);
    }
    NotifieModification(qobject_cast<QWidget *>(sender()));
}

void VuePanneauReglage::PriseValeurSpinBoxChangay(int valeur)
{
    Reglage *reglage = ReglageDe(sender());
    if (reglage == nullptr)
        return;
    panneaux_reglages::MetsEntier(reglage, valeur);
    NotifieModification(qobject_cast<QWidget *>(sender()));
}

void VuePanneauReglage::PriseEditionTerminay()
{
    auto *champ = qobject_cast<QLineEdit *>(sender());
    if (champ == nullptr)
        return;
    if (Reglage *reglage = ReglageDe(champ))
        panneaux_reglages::MetsChaine(reglage, UniChaine(champ->text()));
    NotifieModification(champ);
}

namespace {

void AjusteFocusListe(WidgetListeEditable *liste)
{
    if (!QAccessible::isActive())
        return;
    if (liste->DonneNbRangee() == 0)
        liste->setFocusPolicy(Qt::NoFocus);
    else if (liste->focusPolicy() == Qt::NoFocus)
        liste->setFocusPolicy(Qt::StrongFocus);
}

} // namespace

void VuePanneauReglage::PriseListeDeChainesModifiay()
{
    auto *liste = qobject_cast<WidgetListeEditable *>(sender());
    auto *noeud = dynamic_cast<ReglageDeTypeListeDeChaines *>(ReglageDe(liste));
    if (liste == nullptr || noeud == nullptr)
        return;
    nbk::ListeT<UniChaine> &valeur = noeud->ValeurListeDeChaines();
    valeur.Vide();
    for (QList<QStandardItem *> const &rangee : liste->DonneListeStandardItems()) {
        QStringList cellules;
        for (QStandardItem *cellule : rangee)
            if (cellule != nullptr)
                cellules.append(cellule->text());
        valeur.Ajoute(UniChaine(panneaux_reglages::JoinsCellules(cellules)));
    }
    AjusteFocusListe(liste);
}

void VuePanneauReglage::PriseListeDeChainesAvecCasesModifiay()
{
    auto *liste = qobject_cast<WidgetListeEditable *>(sender());
    auto *noeud = dynamic_cast<ReglageDeTypeListeDeChainesEtBool *>(ReglageDe(liste));
    if (liste == nullptr || noeud == nullptr)
        return;
    ReglageDeTypeListeDeChainesEtBool::Liste &valeur = noeud->ValeurListeDeChainesEtBool();
    valeur.Vide();
    for (QList<QStandardItem *> const &rangee : liste->DonneListeStandardItems()) {
        QStringList cellules;
        for (QStandardItem *cellule : rangee)
            if (cellule != nullptr)
                cellules.append(cellule->text());
        bool const coche = !rangee.isEmpty() && rangee.front() != nullptr &&
                           rangee.front()->data(Qt::CheckStateRole).toInt() != Qt::Unchecked;
        valeur.Ajoute(nbk::Paire<UniChaine, bool>(UniChaine(panneaux_reglages::JoinsCellules(cellules)), coche));
    }
    AjusteFocusListe(liste);
}

void VuePanneauReglage::PriseAfficherDialogueCouleur()
{
    auto *bouton = qobject_cast<QPushButton *>(sender());
    Reglage *reglage = ReglageDe(bouton);
    if (bouton == nullptr || reglage == nullptr)
        return;
    QColor const actuelle = QColor::fromString(QString::fromLatin1(DonneValeurBlob(reglage)));
    QColor const couleur = panneaux_reglages::ChoisisCouleur(actuelle.isValid() ? actuelle
                                                                                 : bouton->palette().window().color());
    if (!couleur.isValid())
        return;
    MetsValeurBlob(reglage, couleur.name(couleur.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb).toLatin1());
    AppliqueCouleurBouton(bouton, couleur);
    NotifieModification(bouton);
}

void VuePanneauReglage::PriseRemettreCouleurDefaut()
{
    Reglage *reglage = ReglageDe(sender());
    ReglagesQuorvel *reglages = DonneReglages();
    if (reglage == nullptr || reglages == nullptr)
        return;
    reglages->MetsValeurParDefaut(reglage);
    QByteArray const octets = DonneValeurBlob(reglage);
    if (octets.isEmpty())
        return;
    NotifieModification(qobject_cast<QWidget *>(sender()));
    if (auto *bouton = qobject_cast<QPushButton *>(DonneWidget(reglage)))
        AppliqueCouleurBouton(bouton, QColor::fromString(QString::fromLatin1(octets)));
}

void VuePanneauReglage::PriseChoisirPolice()
{
    Reglage *reglage = ReglageDe(sender());
    if (reglage == nullptr)
        return;
    QFont actuelle;
    actuelle.fromString(QString::fromLatin1(DonneValeurBlob(reglage)));
    bool accepte = false;
    QFont choisie = panneaux_reglages::ChoisisPolice(&accepte, actuelle);
    if (!accepte)
        return;
    QByteArray octetsDefaut;
    if (ReglagesQuorvel *reglages = DonneReglages()) {
        reglages->MetsValeurParDefaut(reglage);
        octetsDefaut = DonneValeurBlob(reglage);
    }
    QFont defaut;
    if (!octetsDefaut.isEmpty() && defaut.fromString(QString::fromLatin1(octetsDefaut)) && defaut.pointSizeF() > 0)
        choisie.setPointSizeF(defaut.pointSizeF());
    else if (actuelle.pointSizeF() > 0)
        choisie.setPointSizeF(actuelle.pointSizeF());
    if (auto *champ = qobject_cast<QLineEdit *>(DonneWidget(reglage))) {
        MetsValeurBlob(reglage, choisie.toString().toLatin1());
        champ->setText(choisie.family());
        NotifieModification(qobject_cast<QWidget *>(sender()));
    }
}

void VuePanneauReglage::PriseRemettrePoliceDefaut()
{
    Reglage *reglage = ReglageDe(sender());
    ReglagesQuorvel *reglages = DonneReglages();
    if (reglage == nullptr || reglages == nullptr)
        return;
    reglages->MetsValeurParDefaut(reglage);
    QByteArray const octets = DonneValeurBlob(reglage);
    if (octets.isEmpty())
        return;
    NotifieModification(qobject_cast<QWidget *>(sender()));
    if (auto *champ = qobject_cast<QLineEdit *>(DonneWidget(reglage))) {
        QFont defaut;
        defaut.fromString(QString::fromLatin1(octets));
        MetsValeurBlob(reglage, defaut.toString().toLatin1());
        champ->setText(defaut.family());
    }
}

void VuePanneauReglage::PriseRemettreValeursConseillees()
{
    Reglage *panneau = ReglageDe(sender());
    ReglagesQuorvel *reglages = DonneReglages();
    if (panneau == nullptr || reglages == nullptr)
        return;
    reglages->ReglagesConseilles(panneau, sousPanneauCourant);
    if (DonneWidget(panneau) != nullptr)
        ActualiseWidgets(true);
    NotifieModification(qobject_cast<QWidget *>(sender()));
}

void VuePanneauReglage::PriseBoutonAction()
{
    auto *action = dynamic_cast<ReglageAction *>(ReglageDe(sender()));
    if (action == nullptr)
        return;
    UniChaine const nom = action->DonneNomAction();
    Appli *appli = Appli::Instance();
    if (nom == UniChaine(u"hiDPIDefaut")) {
        double const m = RoutinesGeneralesQt::ModulateurFont::DonneModulateurCalculee();
        Reglage *parent = action->DonneParent();
        if (parent != nullptr) {
            if (auto *second = qobject_cast<QSlider *>(DonneWidget(parent->EnfantALIndex(1))))
                second->setValue(static_cast<int>(std::lround((4000.0 - 1000.0 * m) / 125.0)));
            if (auto *premier = qobject_cast<QSlider *>(DonneWidget(parent->EnfantALIndex(0))))
                premier->setValue(static_cast<int>(std::lround(m)));
        }
    } else if (nom == UniChaine(u"retablirDialogues")) {
        if (appli != nullptr)
            appli->RetablisDialogues(parentWidget());
    } else if (nom == UniChaine(u"reglagesVorlink")) {
        // A missing agent is the protected link's reported failure.
        CommunicationProtegeeAgentVorlinkWin lien;
        lien.OuvrePreferencesAgentVorlink();
    }
    bool const traitee = appli != nullptr && appli->TraiteActionReglage(this, nom);
    if (!traitee && nom == UniChaine(u"affichePanneau") && appli != nullptr && contextePerso != nullptr) {
        auto *ling = dynamic_cast<ReglagesLing *>(&contextePerso->DonneReglagesLinguistiques());
        if (ling != nullptr)
            if (Reglage *panneau = ling->PanneauPourAction(action))
                appli->OuvrePreferencesSurReglage(panneau, 0);
    }
}

void VuePanneauReglage::PriseHyperlien(QString const &adresse)
{
    RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(),
                                              adresse, QString());
}

void VuePanneauReglage::PriseBoutonLangage(bool coche)
{
    if (!coche || controleLangue == nullptr)
        return;
    std::vector<QAbstractButton *> const boutons = controleLangue->DonneBoutons();
    for (QAbstractButton *bouton : boutons)
        if (auto *cadre = bouton->property(kProprietePanneau).value<QWidget *>())
            cadre->hide();
    QAbstractButton *cochay = nullptr;
    for (QAbstractButton *bouton : boutons) {
        if (auto *cadre = bouton->property(kProprietePanneau).value<QWidget *>())
            cadre->setVisible(bouton->isChecked());
        if (bouton->isChecked())
            cochay = bouton;
    }
    if (cochay != nullptr)
        if (Reglage *sous = ReglageDe(cochay)) {
            sousPanneauCourant = sous;
            if (contexte != nullptr)
                contexte->MetsValeurEntiere(panneaux_reglages::EntierDe(sous));
        }
    for (QAbstractButton *bouton : boutons)
        if (bouton != cochay)
            NotifieModification(bouton);
    emit SignalBasculeLangage();
    if (cochay != nullptr)
        NotifieModification(cochay);
}

void VuePanneauReglage::MetsEtatCadenas(bool verrouille, QPushButton *bouton)
{
    if (bouton == nullptr)
        return;
    auto *contenu = bouton->property(kProprietePanneau).value<QWidget *>();
    if (contenu == nullptr)
        return;
    bouton->setEnabled(true);
    {
        QSignalBlocker const blocage(bouton);
        bouton->setChecked(!verrouille);
    }
    contenu->setEnabled(!verrouille);
    if (verrouille) {
        bouton->setIcon(RoutinesGeneralesQt::IconeDeFichier(QStringLiteral(":/Images/bouclierElevation.svg")));
        bouton->setText(TraduisPourApplication("Déverrouiller"));
    } else {
        bouton->setIcon(QIcon());
        bouton->setText(TraduisPourApplication("Enregistrer"));
    }
}

void VuePanneauReglage::PriseBoutonVerrouillageCliquay()
{
    auto *bouton = qobject_cast<QPushButton *>(sender());
    if (bouton == nullptr || !bouton->isEnabled())
        return;
    QString const utilisateur = RoutinesGeneralesQt::DonneIdentifiantUtilisateur();
    ConfigurationSysteme *configuration = ConfigurationSysteme::Instance(utilisateur);
    if (bouton->isChecked()) {
        // Unlock: the answer comes through PriseEtatConfigurateurSysteme.
        for (QWidget *cadenas : boutonsCadenas)
            cadenas->setEnabled(false);
        // The exchange's settings file is made in the user's runtime folder,
        // the one place the elevated program takes it from.
        configuration->Lance(2);
        return;
    }
    emit SignalActiverBoutonFermetureFentres(false);
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    ReglagesQuorvel *reglages = DonneReglages();
    bool ecrit = false;
    if (prefs != nullptr && reglages != nullptr)
        ecrit = prefs->EcrisReglagesControleDAcces(*reglages);
    if (ecrit) {
        prefs->ChargePreferences(UniChaine(u""));
    } else {
        // The edits stay in the settings being edited; the user is told why
        // the machine configuration did not take them.
        QString cause;
        switch (prefs == nullptr ? PrefsQt::kSansLien : prefs->DonneEchecControleDAcces()) {
        case PrefsQt::kRefusay:
            cause = TraduisPourApplication("Le programme de configuration a refusé les modifications.");
            break;
        case PrefsQt::kSansReponse:
            cause = TraduisPourApplication("Le programme de configuration n’a pas répondu à temps.");
            break;
        default:
            cause = TraduisPourApplication("Le programme de configuration n’est pas disponible.");
            break;
        }
        DAlerte(this, DAlerteInfo(DAlerteInfo::kErreur,
                                  UniChaine(TraduisPourApplication(
                                      "Les réglages verrouillés n’ont pas pu être enregistrés.")),
                                  UniChaine(cause), UniChaine()));
    }
    bool const connecte = configuration->EstConnecte();
    for (QWidget *cadenas : boutonsCadenas)
        MetsEtatCadenas(!connecte, qobject_cast<QPushButton *>(cadenas));
    emit SignalActiverBoutonFermetureFentres(true);
}

void VuePanneauReglage::PriseEtatConfigurateurSysteme(bool connecte)
{
    for (QWidget *bouton : boutonsCadenas)
        MetsEtatCadenas(!connecte, qobject_cast<QPushButton *>(bouton));
}

void VuePanneauReglage::PriseValidationComplementsRecherche(QModelIndex const &index)
{
    if (!index.isValid() || index.column() != 1)
        return;
    auto *modele = qobject_cast<QStandardItemModel *>(const_cast<QAbstractItemModel *>(index.model()));
    if (modele == nullptr)
        return;
    QString texte = index.data(Qt::DisplayRole).toString();
    if (!texte.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) &&
        !texte.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        texte.prepend(QStringLiteral("https://"));
    if (!texte.contains(QStringLiteral("%s")))
        texte.append(QStringLiteral("%s"));
    QSignalBlocker const blocage(modele);
    modele->setData(index, texte, Qt::DisplayRole);
}
