#include "Quorvel/personal-dictionary-editor/EditeurTexteBrenmarique.h"

#include <algorithm>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTreeView>
#include <QVBoxLayout>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/personal-dictionary-editor/PanneauEditionDicoAlerteQt.h"
#include "Quorvel/personal-documents/MotModifiableDicoAlerte.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "Quorvel/works/ListeMotsResultatsItemDelegate.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libguikit/composites/ListeChoixFlottante.h"
#include "libguikit/core/DLabelElision.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

char const kCleChaineTextuelle[] = "chaineTextuelle";

QString Formate(UniChaine const &texte)
{
    UniChaineFormatee const f(texte, static_cast<UniChaineFormatee::eCouleur>(0), UniChaineFormatee::kStyleGras,
                              UniChaineFormatee::kTailleNormale);
    return QString(f.DonneChaineFormatee());
}

QStandardItem *LigneTextuelle(UniChaine const &texte, UniChaine const &libelle)
{
    auto *item = new QStandardItem;
    item->setData(QString::fromLatin1(kCleChaineTextuelle), kRoleCleLigne);
    std::shared_ptr<ItemMenuRecherche> const ligne =
        std::make_shared<ItemMenuRechercheChaineTextuelle>(UniChaine(Formate(texte)), libelle);
    ligne->MetsMarges(2, 2, 2);
    item->setData(QVariant::fromValue(ligne), kRoleItemLigne);
    item->setData(QString(texte), kRoleMotBascule);
    return item;
}

// A proposal's cell. Its key (the word's encoded fragment) is read only when
// the user picks the row, and encoding it took a tenth of a refill: it is
// made at the first reading, and copies of the cell (the list hands the
// chosen row over as copies) take it along.
class CelluleProposition : public QStandardItem {
public:
    // The cell holds the row only through its data, as the other cells do: the
    // editor counts the row's owners to know whether it is free.
    explicit CelluleProposition(std::shared_ptr<ItemMenuRecherche> ligne)
    {
        setData(QVariant::fromValue(std::move(ligne)), kRoleItemLigne);
    }

    QVariant data(int role) const override
    {
        if (role != kRoleCleLigne)
            return QStandardItem::data(role);
        if (!cleFaite) {
            auto const ligne = QStandardItem::data(kRoleItemLigne).value<std::shared_ptr<ItemMenuRecherche>>();
            auto const *proposition = static_cast<ItemMenuRecherchePropositionDicoPerso const *>(ligne.get());
            if (proposition != nullptr && proposition->DonneResultat() && proposition->DonneResultat()->motResultat)
                cle = QString(proposition->DonneResultat()->motResultat->DonneFragmentEncoday(false));
            cleFaite = true;
        }
        return cle;
    }

    QStandardItem *clone() const override { return new CelluleProposition(*this); }

private:
    CelluleProposition(CelluleProposition const &autre)
        : QStandardItem(autre), cle(autre.data(kRoleCleLigne).toString()), cleFaite(true)
    {
    }

    mutable QString cle;
    mutable bool cleFaite = false;
};

} // namespace

EditeurTexteBrenmarique::EditeurTexteBrenmarique(PanneauEditionDicoAlerteQt *panneau, int genre,
                                                 InterfaceUtilisantListeChoixFlottante const *interface)
    : DLineEdit(panneau), panneau(panneau), genre(genre), interface(interface)
{
    auto *boite = new QVBoxLayout(this);
    boite->setContentsMargins(0, 0, 0, 0);
    boite->setSpacing(0);
    pastille = new DLabelElision(this);
    pastille->PrendsModeElision(DLabelElision::ElisionFin);
    pastille->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    pastille->hide();
    installEventFilter(this);
    liste = std::make_unique<ListeChoixFlottante>(interface, false, this);
    liste->MetsDelegue(new ListeMotsResultatsItemDelegate(liste->PreteListeChoix(), liste.get()));
    liste->MetsHauteurListeFixe(100);
    connect(this, &QLineEdit::textChanged, this, &EditeurTexteBrenmarique::SignalTexteChangay);
    QFont police = liste->font();
    police.setPixelSize(12);
    setFont(police);
    pastille->PrendsPolice(police);
    setCursor(Qt::ArrowCursor);
    setMouseTracking(true);
}

EditeurTexteBrenmarique::~EditeurTexteBrenmarique()
{
    detruit = true;
    removeEventFilter(this);
    liste.reset();
}

QSize EditeurTexteBrenmarique::sizeHint() const
{
    return DLineEdit::sizeHint() + QSize(0, 2);
}

QString EditeurTexteBrenmarique::DonneTextePastille() const
{
    return pastille->DonneTexte();
}

void EditeurTexteBrenmarique::ActiveEdition()
{
    if (enEdition || !isEnabled())
        return;
    setCursor(Qt::IBeamCursor);
    setClearButtonEnabled(true);
    enEdition = true;
    setFocus(Qt::OtherFocusReason);
    if (panneau != nullptr)
        panneau->LanceRecherche(genre);
    update();
}

void EditeurTexteBrenmarique::PriseTermineEdition()
{
    if (!enEdition || !isVisible())
        return;
    setCursor(Qt::ArrowCursor);
    setClearButtonEnabled(false);
    enEdition = false;
    emit SignalFinEdition();
    clearFocus();
    update();
}

void EditeurTexteBrenmarique::MetsChaine(UniChaine const &texte, UniChaine const &textePastille)
{
    chaine = texte;
    DeconnecteListe();
    setText(QString(texte));
    ConnecteListe();
    pastille->PrendsTexte(QString(textePastille), true);
    setAccessibleName(TraduisPourApplication("Graphie: ") + QString(texte));
    update();
}

void EditeurTexteBrenmarique::ConnecteListe()
{
    if (panneau == nullptr)
        return;
    connect(this, &EditeurTexteBrenmarique::SignalTexteChangay, panneau,
            &PanneauEditionDicoAlerteQt::PriseMetsChaineModifiay, Qt::UniqueConnection);
    connect(liste.get(), &ListeChoixFlottante::SignalFermetureListeChoix, this,
            &EditeurTexteBrenmarique::PriseTermineEdition, Qt::UniqueConnection);
    connect(liste.get(), &ListeChoixFlottante::SignalSelectionListeChoix, this,
            &EditeurTexteBrenmarique::SignalSelectionListeChoix, Qt::UniqueConnection);
    connect(this, qOverload<>(&EditeurTexteBrenmarique::SignalFinEdition), liste.get(),
            &ListeChoixFlottante::SignalFermetureListeChoix, Qt::UniqueConnection);
    connect(this, qOverload<>(&EditeurTexteBrenmarique::SignalFinEdition), panneau,
            &PanneauEditionDicoAlerteQt::PriseMasquerRecherche, Qt::UniqueConnection);
    connect(this, qOverload<QString const &>(&EditeurTexteBrenmarique::SignalFinEdition), panneau,
            &PanneauEditionDicoAlerteQt::PriseGraphieModifiay, Qt::UniqueConnection);
    connect(this, &EditeurTexteBrenmarique::SignalSelectionListeChoix, panneau,
            &PanneauEditionDicoAlerteQt::PriseSelectionListeChoix, Qt::UniqueConnection);
}

void EditeurTexteBrenmarique::DeconnecteListe()
{
    if (panneau != nullptr)
        disconnect(this, nullptr, panneau, nullptr);
    disconnect(liste.get(), nullptr, this, nullptr);
    // The list's own signals stay: its closing by the field is wired anew.
    disconnect(this, qOverload<>(&EditeurTexteBrenmarique::SignalFinEdition), liste.get(), nullptr);
}

bool EditeurTexteBrenmarique::ChoisisBasculeLangue()
{
    QString const raccourci =
        QKeySequence(QStringLiteral("Ctrl+Shift+L"), QKeySequence::PortableText).toString(QKeySequence::NativeText);
    return liste->SelectionneItem(raccourci, kRoleRaccourciBascule) ||
           liste->SelectionneItem(QStringLiteral("Ctrl+Shift+L"), kRoleRaccourciBascule);
}

QRect EditeurTexteBrenmarique::CalculeRectanglePastille(QRect const &champ, int longueurLigne, bool vide)
{
    if (vide)
        return QRect();
    QRect r = champ;
    r.setLeft(2);
    r.setTop(2);
    r.setRight(std::min(champ.right() - 3, longueurLigne + 6));
    r.setBottom(champ.bottom() - 2);
    return r;
}

QRect EditeurTexteBrenmarique::DonneRectanglePastille() const
{
    pastille->AjusteElision(QSize(width() - 10, height()));
    return CalculeRectanglePastille(rect(), pastille->DonneLongueurLigne(), pastille->DonneTexte().isEmpty());
}

bool EditeurTexteBrenmarique::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == this && !detruit) {
        switch (evenement->type()) {
        case QEvent::FocusIn:
            ActiveEdition();
            if (static_cast<QFocusEvent *>(evenement)->reason() == Qt::MouseFocusReason)
                focusParClic = true;
            break;
        case QEvent::MouseButtonPress:
            if (focusParClic &&
                DonneRectanglePastille().contains(static_cast<QMouseEvent *>(evenement)->position().toPoint()))
                emit SignalPastilleCliquay();
            ActiveEdition();
            break;
        case QEvent::FocusOut: {
            QWidget *focus = QApplication::focusWidget();
            bool const versListe = focus != nullptr && liste->isAncestorOf(focus);
            // The floating list shown as a window of its own, or the window
            // left for another program, is no end of the edit: the panel
            // closes the lists when its window goes inactive.
            QWidget *active = QApplication::activeWindow();
            bool const fenetreQuittee = static_cast<QFocusEvent *>(evenement)->reason() == Qt::ActiveWindowFocusReason &&
                                        (active == nullptr || liste->CeQObjectMAppartient(active));
            if (!hasFocus() && !liste->hasFocus() && !versListe && !fenetreQuittee)
                emit SignalFinEdition(text());
            break;
        }
        case QEvent::KeyPress: {
            int const touche = static_cast<QKeyEvent *>(evenement)->key();
            if (touche == Qt::Key_Escape) {
                emit SignalFinEdition(text());
            } else if ((touche == Qt::Key_Return || touche == Qt::Key_Enter) && hasFocus()) {
                liste->SelectionneItemActivay();
            }
            break;
        }
        case QEvent::Hide:
            liste->CacheToi();
            break;
        case QEvent::ShortcutOverride: {
            auto *touche = static_cast<QKeyEvent *>(evenement);
            if (touche->key() == Qt::Key_L && (touche->modifiers() & Qt::ControlModifier) &&
                (touche->modifiers() & Qt::ShiftModifier) && liste->isVisible()) {
                evenement->accept();
                ChoisisBasculeLangue();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return DLineEdit::eventFilter(objet, evenement);
}

void EditeurTexteBrenmarique::mousePressEvent(QMouseEvent *evenement)
{
    DLineEdit::mousePressEvent(evenement);
    if (focusParClic) {
        focusParClic = false;
        if (!text().isEmpty())
            setCursorPosition(static_cast<int>(text().size()));
    }
}

void EditeurTexteBrenmarique::mouseMoveEvent(QMouseEvent *evenement)
{
    DLineEdit::mouseMoveEvent(evenement);
    update();
}

void EditeurTexteBrenmarique::moveEvent(QMoveEvent *evenement)
{
    DLineEdit::moveEvent(evenement);
    if (interface != nullptr)
        emit const_cast<InterfaceUtilisantListeChoixFlottante *>(interface)->SignalParentDeplacay();
}

void EditeurTexteBrenmarique::paintEvent(QPaintEvent *evenement)
{
    if (enEdition) {
        DLineEdit::paintEvent(evenement);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    if (pastille->DonneTexte().isEmpty() && !placeholderText().isEmpty()) {
        QRect const contenu = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
        QFontMetrics const fm(font());
        QString const elide = fm.elidedText(placeholderText(), Qt::ElideRight, contenu.width() - 4);
        painter.setPen(palette().color(QPalette::PlaceholderText));
        int const y = (height() - fm.height() + 1) / 2;
        painter.drawText(QRect(contenu.left() + 2, y, contenu.width() - 4, fm.height()), Qt::AlignLeft, elide);
    }
    pastille->resize(width() - 10, height());
    QRect const rectangle = DonneRectanglePastille();
    if (rectangle.isValid() && rectangle.contains(mapFromGlobal(QCursor::pos()))) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(kCouleurSurvol));
        painter.drawRoundedRect(rectangle, 3, 3);
    }
    QFontMetrics const fm(font());
    int const h = height();
    int const dy = (h + (fm.ascent() + fm.descent()) / 2 - h / 2 - fm.ascent()) / 2;
    pastille->render(&painter, QPoint(5, dy));
}

std::vector<std::shared_ptr<ItemMenuRecherchePropositionDicoPerso>>
EditeurTexteBrenmarique::LignesPropositions(std::vector<std::shared_ptr<Dictionnaire::MotResultat>> const &resultats)
{
    // Free: held by nobody else, or only by the list that is about to be
    // refilled (it drops its rows before it shows the new ones).
    std::vector<std::shared_ptr<ItemMenuRecherchePropositionDicoPerso>> libres;
    for (auto const &ligne : reserveLignes) {
        bool const dansLaListe =
            std::find(lignesDansLaListe.begin(), lignesDansLaListe.end(), ligne.get()) != lignesDansLaListe.end();
        if (ligne.use_count() == 1 || (dansLaListe && ligne.use_count() == 2))
            libres.push_back(ligne);
    }
    std::vector<std::shared_ptr<ItemMenuRecherchePropositionDicoPerso>> choisies(resultats.size());
    // A row that showed the same word takes it again first.
    for (std::size_t i = 0; i < resultats.size(); ++i)
        for (auto it = libres.begin(); it != libres.end(); ++it) {
            Dictionnaire::MotResultat const *avant = (*it)->DonneResultat().get();
            if (avant != nullptr && avant->texte == resultats[i]->texte && avant->resume == resultats[i]->resume) {
                choisies[i] = *it;
                libres.erase(it);
                break;
            }
        }
    for (std::size_t i = 0; i < resultats.size(); ++i) {
        if (!choisies[i] && !libres.empty()) {
            choisies[i] = libres.back();
            libres.pop_back();
        }
        if (choisies[i]) {
            choisies[i]->Reprends(resultats[i]);
        } else {
            choisies[i] = std::make_shared<ItemMenuRecherchePropositionDicoPerso>(resultats[i]);
            // The list never shows more than a few tens of rows.
            if (reserveLignes.size() < 64)
                reserveLignes.push_back(choisies[i]);
        }
    }
    lignesDansLaListe.clear();
    for (auto const &ligne : choisies)
        lignesDansLaListe.push_back(ligne.get());
    return choisies;
}

void EditeurTexteBrenmarique::ChangePropositionsTerminay(RechercheProposition const &requete, MotsResultats resultats)
{
    if (detruit || panneau == nullptr || !panneau->AccepteResultats(requete.texte, resultats, 0))
        return;
    MotModifiableDicoAlerte const *regle = panneau->DonneAlerteCourante();
    bool const textuelle = regle != nullptr && regle->EstRegleTextuelle();
    bool const champTextuel = textuelle && genre == PanneauEditionDicoAlerteAbs::ChampCorrectionTexte;
    liste->TermineActualisation();
    UniChaine const &texte = requete.texte;
    bool ligneSaisie = !texte.EstVide();
    QList<QList<QStandardItem *>> rangees;
    std::vector<std::shared_ptr<Dictionnaire::MotResultat>> propositions;
    for (auto const &r : resultats) {
        if (!r || !r->motResultat || r->motResultat->EstVide())
            continue;
        UniChaine const mot = r->motResultat->ChaineMot();
        if (champTextuel) {
            if (mot == texte)
                ligneSaisie = false;
            rangees.append({LigneTextuelle(mot, UniChaine())});
            continue;
        }
        propositions.push_back(r);
    }
    for (std::shared_ptr<ItemMenuRecherchePropositionDicoPerso> const &ligne : LignesPropositions(propositions))
        rangees.append({new CelluleProposition(ligne)});
    if (ligneSaisie) {
        UniChaine const libelle = champTextuel ? UniChaine() : PanneauEditionDicoAlerteAbs::DonneLibelleTextuel();
        // The row of the typed text is a widget too: the one of the last
        // delivery serves again while the text and its label are the same.
        if (!ligneTexteGardee || texteLigneGardee != texte || libelleLigneGardee != libelle) {
            ligneTexteGardee.reset(LigneTextuelle(texte, libelle));
            texteLigneGardee = texte;
            libelleLigneGardee = libelle;
        }
        QStandardItem *item = ligneTexteGardee->clone();
        liste->MetsItemSelectionnableParDefaut(item, false);
        rangees.append({item});
    }
    ContextePerso const *contexte = panneau->DonneContextePerso();
    uint32_t const autre = requete.langue == eLangue::Anglais ? 2u : 4u;
    if (basculeLangue && !texte.EstVide() && contexte != nullptr && EstLangueDisponible(*contexte, autre)) {
        if (!separateurGarde) {
            separateurGarde = std::make_unique<QStandardItem>();
            std::shared_ptr<ItemMenuRecherche> const ligne = std::make_shared<ItemMenuRechercheLigne>();
            separateurGarde->setData(QVariant::fromValue(ligne), kRoleItemLigne);
            separateurGarde->setEnabled(false);
            separateurGarde->setSelectable(false);
        }
        rangees.append({separateurGarde->clone()});
        eLangue const cible = requete.langue == eLangue::Francais ? eLangue::Anglais : eLangue::Francais;
        // The switch row draws only its label and shortcut; the word it
        // searches again is in the cell's data, which the panel reads.
        if (!ligneBasculeGardee || langueBasculeGardee != cible) {
            ligneBasculeGardee.reset(CreeItemMenuBasculeLangueDicoPerso(cible, texte, requete.options));
            langueBasculeGardee = cible;
        }
        QStandardItem *bascule = ligneBasculeGardee->clone();
        bascule->setData(QString(texte), kRoleMotBascule);
        rangees.append({bascule});
    }
    liste->ActualiseListeChoix(std::move(rangees));
}
