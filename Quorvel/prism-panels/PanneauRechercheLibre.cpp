/*
 * Runs the free search field, the floating list of proposals under it and the search they set on
 * the controller. Typing starts an asynchronous search for proposals; its answer fills the list,
 * and a chosen row either becomes motChoisi or asks again in the other language. AppliqueRecherche
 * then hands the controller the chosen word, or null, with the field's text, and refreshes the
 * count. motChoisi belongs to the text now in the field, so an edit drops it. eventFilter follows
 * the keys and focus of field and list, and does nothing while liste is null.
 */
#include "Quorvel/prism-panels/PanneauRechercheLibre.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QSpacerItem>
#include <QTreeView>

#include <utility>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/prism-panels/IZonePanneaux.h"
#include "Quorvel/prism-panels/PetitesClasses.h"
#include "Quorvel/works/ListeMotsResultatsItemDelegate.h"
#include "libguikit/composites/ListeChoixFlottante.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/prisms/ReglagesPrismes.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

// The option of the best match taken when the user leaves the list without
// choosing.
constexpr unsigned kOptionMeilleurMot = 6;

// Checks the number stored in a row before it is used as an eLangue; any other number starts no
// search.
bool EstLangueRecherche(int langue)
{
    return langue == static_cast<int>(eLangue::Francais) || langue == static_cast<int>(eLangue::Anglais);
}

} // namespace

PanneauRechercheLibre::PanneauRechercheLibre(IZonePanneaux *z, CtrlCorrecteur *c, Filtre const *filtre,
                                             QWidget *parent)
    : PanneauAvecControlesDifferents(z, c, parent)
{
    setObjectName(QStringLiteral("PanneauRechercheLibre"));
    // The list is a window of its own and does not move with the panel, so the moves reported by
    // the zone are passed on to it. The callback is registered before utilisateurListe exists,
    // hence the check inside it.
    if (zone != nullptr)
        zone->SuisDeplacement(this, [this] {
            if (utilisateurListe)
                emit utilisateurListe->SignalParentDeplacay();
        });

    // The cast is unchecked: it holds as long as kChampTexte yields a DLineEdit, so the kind and
    // the cast must change together.
    champ = static_cast<PetitesClasses::DLineEdit *>(CreeControle(this, kChampTexte, QString(), QString(), 0, 0, false));
    champ->setObjectName(QStringLiteral("ChampRechercheLibre"));
    champ->setClearButtonEnabled(true);
    champ->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
    // From here on events can reach eventFilter before the list is made, which is one reason for
    // its early return on a null liste.
    champ->installEventFilter(this);
    champ->setFocusPolicy(Qt::StrongFocus);
    champ->setPlaceholderText(QString(TraduisTexteQuorvel("Rechercher")));

    decompte = static_cast<QLabel *>(CreeControle(this, kDecompte, QString(), QString(), 0, 0, false));
    decompte->setObjectName(QStringLiteral("DecompteRechercheLibre"));
    decompte->setAlignment(Qt::AlignCenter);
    // Minimum and maximum are equal, so the label keeps its height when its text is cleared and
    // the controls below do not jump.
    decompte->setMinimumHeight(20);
    decompte->setMaximumHeight(20);

    if (ContextePerso *contexte = DonneContextePerso(); contexte != nullptr && filtre != nullptr)
        for (InterfaceReglage *reglage : DonneReglagesPourFiltre(*contexte, filtre->DonneId()))
            CreeControlePourReglage(this, reglage, false);
    // The settings' check boxes go through this class's own slot: a change
    // runs the search again.
    for (QCheckBox *boite : findChildren<QCheckBox *>()) {
        // The null slot removes whatever links this click to the panel, so one click runs just the
        // slot connected next. The loop must follow the creation of the settings' controls, as
        // findChildren sees the boxes that exist at that moment.
        disconnect(boite, &QCheckBox::clicked, this, nullptr);
        connect(boite, &QCheckBox::clicked, this, qOverload<bool>(&PanneauRechercheLibre::PriseGUIVersPrefs));
    }
    layout()->addItem(new QSpacerItem(1, 10, QSizePolicy::Fixed, QSizePolicy::Fixed));

    // The list is given a bare pointer to this object, so it is made before the list and must
    // outlive it; the destructor deletes the list while this member still exists.
    utilisateurListe = std::make_unique<InterfaceUtilisantListeChoixFlottante>();
    liste = new ListeChoixFlottante(utilisateurListe.get(), false, champ, champ);
    liste->MetsDelegue(new ListeMotsResultatsItemDelegate(liste->PreteListeChoix(), liste));
    liste->MetsHauteurListeFixe(100);
    liste->installEventFilter(this);
    if (QTreeView *vue = liste->PreteListeChoix())
        vue->installEventFilter(this);
    ConnecteSignaux();

    QFont police = liste->font();
    police.setPixelSize(12);
    champ->setFont(police);
    // Without a context the interface stays null: a word row then chooses nothing, and leaving the
    // list applies the typed text alone.
    if (ContextePerso *contexte = DonneContextePerso())
        interface.reset(InterfaceRovavo::CreeInstance(*contexte));
    setFocusProxy(champ);
}

PanneauRechercheLibre::~PanneauRechercheLibre()
{
    // A search still running answers this panel: it is cancelled first,
    // through its own handle, as the controller may be gone already (the
    // zone deletes it before its child widgets).
    if (std::shared_ptr<RechercheALaFrappeAsync> recherche = rechercheLancee.lock())
        recherche->Annule();
    // The list is a window of its own: deleted here, without this panel
    // watching its last events.
    champ->removeEventFilter(this);
    // liste is nulled before the deletion, so an event that still reaches eventFilter or hideEvent
    // meanwhile finds no list to use.
    ListeChoixFlottante *const l = std::exchange(liste, nullptr);
    l->removeEventFilter(this);
    if (QTreeView *vue = l->PreteListeChoix())
        vue->removeEventFilter(this);
    delete l;
    motChoisi.reset();
    interface.reset();
}

// Separate from the constructor because PriseSelectionneItem cuts and remakes these links around
// its own change of the field. Qt::UniqueConnection refuses a second identical link, so a repeated
// call cannot make a slot run twice.
void PanneauRechercheLibre::ConnecteSignaux()
{
    connect(champ, &QLineEdit::textChanged, this, &PanneauRechercheLibre::PriseTraiterTexteEntree,
            Qt::UniqueConnection);
    connect(liste, &ListeChoixFlottante::SignalSelectionListeChoix, this, &PanneauRechercheLibre::PriseSelectionneItem,
            Qt::UniqueConnection);
}

void PanneauRechercheLibre::DeconnecteSignaux()
{
    disconnect(champ, &QLineEdit::textChanged, this, &PanneauRechercheLibre::PriseTraiterTexteEntree);
    disconnect(liste, &ListeChoixFlottante::SignalSelectionListeChoix, this,
               &PanneauRechercheLibre::PriseSelectionneItem);
}

// langue is 0 for the text of the field and the row's language for a language switch. The handle
// is taken after the launch so that it refers to the search just started, which the destructor can
// then cancel without the controller.
void PanneauRechercheLibre::LancePropositions(UniChaine const &texte, int langue)
{
    if (ctrl == nullptr)
        return;
    ctrl->LanceRechercheLibre(texte, this, langue);
    rechercheLancee = ctrl->DonneRechercheLibreEnCours();
}

// ---- Proposals ----

void PanneauRechercheLibre::PriseTraiterTexteEntree()
{
    // The word chosen earlier no longer matches the edited text; if kept, it would be applied in
    // place of what the user typed.
    motChoisi.reset();
    LancePropositions(UniChaine(champ->text()), 0);
}

void PanneauRechercheLibre::ChangePropositionsTerminay(RechercheProposition const &requete, MotsResultats resultats)
{
    // The items made here have no owner until the list receives them, which is why those of an
    // emptied field are deleted below.
    QList<QList<QStandardItem *>> rangees;
    for (std::shared_ptr<Dictionnaire::MotResultat> &resultat : resultats)
        if (resultat != nullptr)
            rangees.append({CreeItemMenuPropositionDicoPerso(std::move(resultat))});
    if (!requete.texte.EstVide()) {
        // An English request offers French; a request in anything else offers English.
        eLangue const autre = requete.langue == eLangue::Anglais ? eLangue::Francais : eLangue::Anglais;
        ContextePerso *contexte = DonneContextePerso();
        if (contexte != nullptr && contexte->DonnePrefs().LangueEstActive(autre))
            rangees.append({CreeItemMenuBasculeLangueDicoPerso(autre, requete.texte, requete.options)});
    }
    // The field may have been emptied meanwhile (Escape): an empty field
    // shows no list.
    if (champ->text().isEmpty())
        for (QList<QStandardItem *> &rangee : rangees)
            qDeleteAll(rangee);
    liste->ActualiseListeChoix(champ->text().isEmpty() ? QList<QList<QStandardItem *>>() : rangees);
}

// ---- Choosing and applying ----

void PanneauRechercheLibre::PriseSelectionneItem(QList<std::shared_ptr<QStandardItem>> rangee)
{
    if (rangee.isEmpty() || rangee.first() == nullptr)
        return;
    QStandardItem const &item = *rangee.first();
    QString const cle = item.data(kRoleCleLigne).toString();
    if (cle.isEmpty())
        return;
    // The key tells a language row from a word row. A language row asks for new proposals with the
    // text stored in the row and leaves the field as it is.
    if (cle == QString::fromUtf16(kCleBasculeLangue)) {
        int const langue = static_cast<int>(item.data(kRoleLangueBascule).value<eLangue>());
        ContextePerso *contexte = DonneContextePerso();
        // A row for a language the user has not active asks nothing.
        if (EstLangueRecherche(langue) && contexte != nullptr &&
            contexte->DonnePrefs().LangueEstActive(static_cast<eLangue>(langue)))
            LancePropositions(UniChaine(item.data(kRoleMotBascule).toString()), langue);
    } else {
        // A fragment the lexical interface cannot read back chooses nothing:
        // the field keeps what the user typed and the list stays.
        std::unique_ptr<InterfaceRovavo_MotResultat> mot;
        if (interface != nullptr)
            mot.reset(interface->MotResultatAvecFragmentEncoday(UniChaine(cle), nullptr, false, false));
        if (mot == nullptr)
            return;
        motChoisi = std::move(mot);
        // setText emits textChanged, which would drop the motChoisi just set and start new
        // proposals, so the links are cut around it.
        DeconnecteSignaux();
        champ->setText(QString(motChoisi->ChaineMot()));
        ConnecteSignaux();
        AppliqueRecherche();
    }
    if (zone != nullptr)
        zone->ReinitialiseModeleDetections();
}

// Searches for motChoisi when there is one and for the field's text otherwise. motChoisi stays set
// afterwards, so a later call, as after a changed setting, looks for the same word again.
void PanneauRechercheLibre::AppliqueRecherche()
{
    liste->CacheToi();
    if (ctrl == nullptr)
        return;
    // The proposals still coming would open the list over the results.
    ctrl->AnnuleRechercheLibre(this);
    ctrl->MetsRechercheLibre(motChoisi.get(), UniChaine(champ->text()));
    ctrl->ActualiseRechercheLibre();
    ActualiseDecompte();
}

// Watches without consuming: each path returns false, so the field and the list still handle the
// event themselves.
bool PanneauRechercheLibre::eventFilter(QObject *objet, QEvent *evenement)
{
    if (liste == nullptr)
        return false;
    QEvent::Type const type = evenement->type();
    // The value is 0 for anything but a key press, so the key tests below fail for other events.
    int const touche = type == QEvent::KeyPress ? static_cast<QKeyEvent *>(evenement)->key() : 0;
    if (touche == Qt::Key_Escape) {
        motChoisi.reset();
        // Clearing a field that holds text emits textChanged, which starts a search for proposals
        // on the empty text; the cancellation below must therefore come after it.
        champ->clear();
        liste->CacheToi();
        if (ctrl != nullptr) {
            ctrl->AnnuleRechercheLibre(this);
            ctrl->MetsRechercheLibre(nullptr, UniChaine());
            ctrl->ActualiseRechercheLibre();
        }
        ActualiseDecompte();
        return false;
    }
    bool const dansListe = liste != nullptr && liste->CeQObjectMAppartient(objet);
    if (objet == champ) {
        if (touche == Qt::Key_Enter || touche == Qt::Key_Return) {
            liste->SelectionneItemActivay();
        } else if (type == QEvent::FocusOut) {
            // Focus that moved into the list's window does not count as leaving the field:
            // applying then would hide the list before the user could choose.
            QWidget const *active = QApplication::activeWindow();
            if (!champ->hasFocus() && (active == nullptr || !liste->CeQObjectMAppartient(active)) && motChoisi)
                AppliqueRecherche();
        } else if (type == QEvent::MouseButtonPress && liste->isHidden()) {
            // A click in the field brings back the proposals for the text already there once the
            // list has been closed.
            LancePropositions(UniChaine(champ->text()), 0);
        }
    } else if (dansListe) {
        if (touche == Qt::Key_Enter || touche == Qt::Key_Return) {
            liste->SelectionneItemActivay();
        } else if (type == QEvent::FocusOut) {
            // An earlier choice gives way to the best match of the typed text. If there is none,
            // or the field is empty, motChoisi stays null and the controller gets the text alone.
            motChoisi.reset();
            if (interface != nullptr && !champ->text().isEmpty())
                motChoisi.reset(interface->DonneMeilleurMotResultat(UniChaine(champ->text()), kOptionMeilleurMot));
            AppliqueRecherche();
        }
    } else if (type == QEvent::Hide) {
        liste->CacheToi();
    }
    return false;
}

void PanneauRechercheLibre::showEvent(QShowEvent *evenement)
{
    PanneauAvecControlesDifferents::showEvent(evenement);
    ActualiseDecompte();
}

void PanneauRechercheLibre::hideEvent(QHideEvent *evenement)
{
    PanneauAvecControlesDifferents::hideEvent(evenement);
    if (liste != nullptr)
        liste->CacheToi();
}

void PanneauRechercheLibre::moveEvent(QMoveEvent *evenement)
{
    PanneauAvecControlesDifferents::moveEvent(evenement);
    if (utilisateurListe)
        emit utilisateurListe->SignalParentDeplacay();
}

QString PanneauRechercheLibre::MessageDecompte(int n)
{
    if (n <= 0)
        return QString(TraduisTexteQuorvel("Aucun résultat"));
    // In French 1 gives "1 résultat" and 12 gives "12 résultats". The plural form is chosen from n
    // first, then {1} is replaced by the number formatted for the application's language.
    QString const modele = LocaliserPourApplicationPluriel(
        ChaineLocalisablePluriel("{1} résultat", "{1} résultats", "", "Quorvel"), static_cast<uint64_t>(n));
    return RemplaceParametresNumerotes(modele,
                                       QStringList{QString(UniChaine::DonneNombreFormatay(DonneLocaleApplication(), n))});
}

void PanneauRechercheLibre::ActualiseDecompte()
{
    decompte->clear();
    // repaint() draws at once, so the old count is off the screen before the new one is asked for.
    // With an empty field the label stays blank instead of announcing that there is no result.
    decompte->repaint();
    int const n = ctrl != nullptr ? ctrl->DonneNbDetectionsPrisme(Prisme::FiltreRechercheLibre()) : 0;
    if (!champ->text().isEmpty())
        decompte->setText(MessageDecompte(n));
    if (zone != nullptr) {
        zone->RedessineTexteCorrige();
        zone->ReinitialiseModeleDetections();
    }
}

bool PanneauRechercheLibre::PriseGUIVersPrefs(bool coche)
{
    // sender() identifies the box that was clicked, so this relies on being called by a signal.
    InterfaceReglage *reglage = DonneReglageDuControle(sender());
    if (reglage == nullptr || zone == nullptr)
        return false;
    bool const change = zone->AppliqueValeurReglage(reglage, coche ? 1 : 0);
    if (change)
        AppliqueRecherche();
    return change;
}
