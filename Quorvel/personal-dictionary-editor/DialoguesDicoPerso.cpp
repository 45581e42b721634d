#include "Quorvel/personal-dictionary-editor/DialoguesDicoPerso.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/MessagesErreurApplication.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/personal-dictionary-editor/ChoixFichiers.h"
#include "Quorvel/personal-dictionary-editor/TextesEditeurDicoPerso.h"
#include "Quorvel/personal-documents/InformationsDocuments.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libguikit/composites/DMessageBox.h"
#include "libguikit/desktop/RoutinesFenetre.h"
#include "libparlance/engine/ContextePerso.h"

namespace Tx = textes_editeur_dico_perso;

namespace {

// Windows-1252's characters of 0x80 to 0x9F; 0 where the code has none.
constexpr char16_t kCp1252[32] = {0x20AC, 0, 0x201A, 0x0192, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
                                  0x0152, 0, 0x017D, 0, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

std::optional<char> VersCp1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kCp1252[i] != 0 && kCp1252[i] == c)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

QString TexteDe(nbk::ChaineN const &chaine)
{
    return QString(UniChaine(chaine));
}

} // namespace

// ---------------------------------------------------------------------------
// The import result window

FenAjoutDicoImportation::FenAjoutDicoImportation(ResultatImportationDicoPerso const &resultatDonne,
                                                 FenDicoPersoAbs *fenetreDonnee)
    : QDialog(fenetreDonnee, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      resultat(resultatDonne), fenetre(fenetreDonnee)
{
    setStyleSheet(QString(DDialogueAbs::DonneStyleSheet(font())) + QStringLiteral("QDialog {background-color:white;}"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    if (fenetreDonnee != nullptr)
        setWindowTitle(fenetreDonnee->windowTitle());
    setMaximumWidth(500);

    bool const erreurs = resultat.ADesErreurs();
    auto *principale = new QVBoxLayout(this);
    principale->setContentsMargins(0, 0, 0, 0);
    auto *cadre = new QFrame(this);
    auto *dispositionCadre = new QVBoxLayout(cadre);
    dispositionCadre->addSpacing(5);
    auto *rangee = new QHBoxLayout;
    rangee->setContentsMargins(0, 0, 0, 0);
    dispositionCadre->addLayout(rangee);
    dispositionCadre->addSpacing(10);

    auto *colonneIcone = new QVBoxLayout;
    labelIcone = new QLabel(cadre);
    labelIcone->setObjectName(QStringLiteral("iconeImportation"));
    int const taille = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    QIcon const icone = style()->standardIcon(erreurs ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation,
                                              nullptr, this);
    labelIcone->setPixmap(icone.pixmap(QSize(taille, taille)));
    labelIcone->setProperty("avertissement", erreurs);
    colonneIcone->addWidget(labelIcone);
    colonneIcone->addStretch(1);
    rangee->addLayout(colonneIcone);
    rangee->addSpacing(15);
    auto *colonneTextes = new QVBoxLayout;
    colonneTextes->setContentsMargins(0, 0, 0, 0);
    labelMessage = new QLabel(erreurs ? QString(CtrlFenetreDicoPerso::DonneTitreErreurImportation())
                                      : Tx::Texte(Tx::kImportationReussie),
                              cadre);
    labelMessage->setObjectName(QStringLiteral("qt_msgbox_label"));
    labelMessage->setTextFormat(Qt::PlainText);
    colonneTextes->addWidget(labelMessage);
    colonneTextes->addSpacing(10);
    QString motsAjoutes;
    if (fenetreDonnee != nullptr && fenetreDonnee->DonneContextePerso() != nullptr)
        motsAjoutes = TexteDe(resultat.DonneChaineMotsAjoutes(*fenetreDonnee->DonneContextePerso()));
    labelMotsAjoutes = new QLabel(motsAjoutes, cadre);
    labelMotsAjoutes->setTextFormat(Qt::PlainText);
    colonneTextes->addWidget(labelMotsAjoutes);
    rangee->addLayout(colonneTextes);
    rangee->addSpacing(10);
    rangee->addStretch(1);

    cadreDetails = new QFrame(cadre);
    cadreDetails->setStyleSheet(QStringLiteral("QFrame{background-color:white;}"));
    dispositionDetails = new QVBoxLayout(cadreDetails);
    dispositionDetails->setContentsMargins(0, 0, 0, 0);
    cadreDetails->setMinimumSize(500, 350);
    cadreDetails->hide();
    dispositionCadre->addWidget(cadreDetails);
    dispositionCadre->addStretch(1);
    principale->addWidget(cadre);

    auto *barre = new QFrame(this);
    barre->setStyleSheet(
        QStringLiteral("QFrame{ background-color: rgb(240,240,240); border-top: 1px solid rgb(222,222,222); }"));
    dispositionBoutons = new QHBoxLayout(barre);
    dispositionBoutons->addStretch(1);
    if (!erreurs) {
        auto *ok = new QPushButton(Tx::Texte(Tx::kOK), barre);
        connect(ok, &QPushButton::clicked, this, &QDialog::reject);
        dispositionBoutons->addWidget(ok);
    } else {
        auto *details = new QPushButton(Tx::Texte(Tx::kDetails), barre);
        connect(details, &QPushButton::clicked, this, &FenAjoutDicoImportation::PriseAfficheDetails);
        dispositionBoutons->addWidget(details);
        auto *fermer = new QPushButton(Tx::Texte(Tx::kFermer), barre);
        connect(fermer, &QPushButton::clicked, this, &QDialog::reject);
        dispositionBoutons->addWidget(fermer);
    }
    principale->addWidget(barre);
}

FenAjoutDicoImportation::~FenAjoutDicoImportation() = default;

void FenAjoutDicoImportation::VideBoutons()
{
    for (int i = dispositionBoutons->count() - 1; i >= 0; --i) {
        QLayoutItem *element = dispositionBoutons->itemAt(i);
        if (QWidget *w = element->widget()) {
            dispositionBoutons->removeWidget(w);
            w->deleteLater();
        }
    }
}

void FenAjoutDicoImportation::PriseAfficheDetails()
{
    if (onglets != nullptr)
        return;
    setMinimumSize(550, 400);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    onglets = new QTabWidget(cadreDetails);
    onglets->tabBar()->setElideMode(Qt::ElideRight);
    dispositionDetails->addWidget(onglets);
    int const type = fenetre && fenetre->DonneCtrl() ? fenetre->DonneCtrl()->DonneTypeDocumentSelectionne() : 0;
    int const nbFormes = resultat.DonneNbDeLignesErr(static_cast<eTypeErrImportationDicoPerso>(1));
    int const nbInterdits = resultat.DonneNbDeLignesErr(static_cast<eTypeErrImportationDicoPerso>(0));
    int const nbInconnues = resultat.DonneNbTotalDeLignesInconnues();

    auto champ = [](QString const &texte, QWidget *parent) {
        auto *c = new QPlainTextEdit(parent);
        c->setReadOnly(true);
        c->setPlainText(texte);
        return c;
    };
    auto page = [&](QString const &message, QString const &lignes, bool avecLiens) {
        auto *p = new QWidget(onglets);
        auto *d = new QVBoxLayout(p);
        auto *l = new QLabel(message, p);
        l->setWordWrap(true);
        if (avecLiens) {
            l->setTextFormat(Qt::RichText);
            l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
            connect(l, &QLabel::linkActivated, p, [](QString const &lien) {
                RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(),
                                                          DonneLocaleApplication(), lien, QString());
            });
        } else {
            l->setTextFormat(Qt::PlainText);
        }
        d->addWidget(l);
        d->addWidget(champ(lignes, p));
        return p;
    };

    int ongletInterdits = -1, ongletInconnues = -1;
    if (type == 1)
        onglets->addTab(
            page(QString(DonneMessageErreurApplication(25)),
                 TexteDe(resultat.DonneLignesErr(static_cast<eTypeErrImportationDicoPerso>(1))), false),
            Tx::TextePluriel(Tx::kFormeIllegale, Tx::kFormesIllegales, nbFormes));
    if (type == 1 || type == 2)
        ongletInterdits = onglets->addTab(
            page(QString(DonneMessageErreurApplication(26)),
                 TexteDe(resultat.DonneLignesErr(static_cast<eTypeErrImportationDicoPerso>(0))), false),
            type == 1 ? Tx::TextePluriel(Tx::kMotInterdit, Tx::kMotsInterdits, nbInterdits)
                      : Tx::TextePluriel(Tx::kRegleInterdite, Tx::kReglesInterdites, nbInterdits));
    if (type != 1 && type != 2) {
        ongletInconnues = onglets->addTab(new QWidget(onglets),
                                          Tx::TextePluriel(Tx::kLigneInconnue, Tx::kLignesInconnues, nbInconnues));
        onglets->setCurrentIndex(ongletInconnues);
        return;
    }
    QString specifique;
    if (fenetre && fenetre->DonneContextePerso())
        specifique = QString(resultat.DonneMessageErreurSpecifiqueLignesInconnues(*fenetre->DonneContextePerso()));
    specifique.replace(QStringLiteral("{1}"), QString(CtrlFenetreDicoPerso::DonneLienFormatsImportation()));
    // The lines are the file's: shown as they are, never read as markup.
    QString const message = QStringLiteral("%1 %2").arg(QString(DonneMessageErreurApplication(27)), specifique);
    ongletInconnues = onglets->addTab(page(message, TexteDe(resultat.DonneLignesInconnues()), true),
                                      Tx::TextePluriel(Tx::kLigneInconnue, Tx::kLignesInconnues, nbInconnues));
    if (nbInconnues > 0)
        onglets->setCurrentIndex(ongletInconnues);
    else if (nbInterdits > 0 && ongletInterdits >= 0)
        onglets->setCurrentIndex(ongletInterdits);
    else
        onglets->setCurrentIndex(0);

    VideBoutons();
    auto *enregistrer = new QPushButton(Tx::Texte(Tx::kEnregistrer), this);
    enregistrer->setObjectName(QStringLiteral("boutonEnregistrerRapport"));
    connect(enregistrer, &QPushButton::clicked, this, &FenAjoutDicoImportation::PriseFermerEtSauvegarder);
    dispositionBoutons->addWidget(enregistrer);
    auto *fermer = new QPushButton(Tx::Texte(Tx::kFermer), this);
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);
    dispositionBoutons->addWidget(fermer);
    // Added to a window already shown: they show only when told.
    enregistrer->show();
    fermer->show();
    cadreDetails->show();
    RoutinesFenetre::CentrageWidgetDansParentOuEcran(this, false);
}

QByteArray FenAjoutDicoImportation::CodeRapport(UniChaine const &texteDonne)
{
    UniChaine texte = texteDonne.DonneCopiePreparee8Bits(UniChaine::kCodageWinLatin1);
    texte.ConvertisRetoursDeCharriot(UniChaine::kCodageWinLatin1);
    QString const q(texte);
    QByteArray octets;
    octets.reserve(q.size());
    bool tout = true;
    for (QChar c : q) {
        std::optional<char> const b = VersCp1252(c.unicode());
        if (!b) {
            tout = false;
            break;
        }
        octets.append(*b);
    }
    if (tout)
        return octets;
    // A character Windows-1252 lacks would be lost: the whole report in UTF-8.
    QString original(texteDonne);
    original.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    return QByteArray("\xEF\xBB\xBF") + original.toUtf8();
}

void FenAjoutDicoImportation::PriseFermerEtSauvegarder()
{
    DemandeChoixFichier demande;
    demande.enregistrer = true;
    demande.depart = QDir::homePath();
    demande.filtre = QStringLiteral("TXT (*.txt)");
    QString const chemin = ChoisisFichier(this, demande);
    if (chemin.isEmpty())
        return;
    UniChaine rapport;
    if (fenetre && fenetre->DonneContextePerso())
        rapport = UniChaine(resultat.DonneResultatComplet(*fenetre->DonneContextePerso()));
    QSaveFile fichier(chemin);
    bool ok = fichier.open(QIODevice::WriteOnly);
    if (ok) {
        QByteArray const octets = CodeRapport(rapport);
        ok = fichier.write(octets) == octets.size() && fichier.commit();
    }
    if (!ok) {
        // The window stays: the user may choose another place.
        derniereErreur = fichier.errorString();
        auto *boite = new QMessageBox(QMessageBox::Warning, windowTitle(), Tx::Texte(Tx::kEchecEnregistrement),
                                      QMessageBox::Ok, this);
        boite->setInformativeText(derniereErreur);
        boite->setAttribute(Qt::WA_DeleteOnClose);
        boite->setObjectName(QStringLiteral("erreurRapport"));
        boite->open();
        return;
    }
    accept();
}

// ---------------------------------------------------------------------------
// The document information window

FenInfosDocumentPersonnel::FenInfosDocumentPersonnel(CtrlFenetreDicoPerso *ctrlDonne, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint),
      ctrl(ctrlDonne)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    auto *principale = new QVBoxLayout(this);
    principale->setContentsMargins(0, 0, 0, 0);
    auto *cadre = new QFrame(this);
    grille = new QGridLayout(cadre);
    principale->addWidget(cadre);
    remplissage = new QFrame(this);
    remplissage->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    principale->addWidget(remplissage);

    auto etiquette = [cadre](char const *texte) {
        auto *l = new QLabel(Tx::Texte(texte), cadre);
        return l;
    };
    auto separateur = [cadre] {
        auto *s = new QFrame(cadre);
        s->setObjectName(QStringLiteral("Separateur"));
        s->setFrameShape(QFrame::HLine);
        s->setFrameShadow(QFrame::Sunken);
        s->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        s->setFixedHeight(1);
        return s;
    };
    champNom = new QLineEdit(cadre);
    labelProprietaire = new QLabel(cadre);
    labelCree = new QLabel(cadre);
    labelModifie = new QLabel(cadre);
    for (QLabel *l : {labelProprietaire, labelCree, labelModifie})
        l->setTextFormat(Qt::PlainText);
    labelDescription = etiquette(Tx::kDescription);
    champDescription = new QPlainTextEdit(cadre);
    champDescription->setProperty("couleurBordure", QColor(0, 0, 0, 65));
    champDescription->viewport()->setAutoFillBackground(false);
    champDescription->setFixedHeight(110);
    grille->addWidget(etiquette(Tx::kNom), 0, 0, Qt::AlignLeft);
    grille->addWidget(champNom, 0, 1);
    grille->addWidget(etiquette(Tx::kProprietaire), 1, 0, Qt::AlignLeft);
    grille->addWidget(labelProprietaire, 1, 1);
    grille->addWidget(separateur(), 2, 0, 1, 2);
    grille->addWidget(etiquette(Tx::kCreeLe), 3, 0, Qt::AlignLeft);
    grille->addWidget(labelCree, 3, 1);
    grille->addWidget(etiquette(Tx::kModifie), 4, 0, Qt::AlignLeft);
    grille->addWidget(labelModifie, 4, 1);
    grille->addWidget(separateur(), 5, 0, 1, 2);
    grille->addWidget(labelDescription, 6, 0, Qt::AlignLeft);
    grille->addWidget(champDescription, 7, 0, 1, 2);
    setFixedWidth(300);

    connect(champDescription, &QPlainTextEdit::textChanged, this, &FenInfosDocumentPersonnel::LimiteDescription,
            Qt::UniqueConnection);
    connect(this, &FenInfosDocumentPersonnel::SignalRafraichisDonnees, this,
            &FenInfosDocumentPersonnel::PriseRafraichisDonnees, Qt::UniqueConnection);
    connect(this, &QDialog::rejected, this, &FenInfosDocumentPersonnel::PriseSauvegarderInfos, Qt::UniqueConnection);
}

void FenInfosDocumentPersonnel::LimiteDescription()
{
    if (limitation)
        return;
    QString const texte = champDescription->toPlainText();
    if (texte.size() <= kLongueurMaxDescription) {
        dernierTexteValide = texte;
        return;
    }
    // The edit is undone; when the history merged it with earlier typing,
    // the text before it comes back instead.
    limitation = true;
    champDescription->undo();
    if (champDescription->toPlainText() != dernierTexteValide) {
        champDescription->setPlainText(dernierTexteValide.left(kLongueurMaxDescription));
        champDescription->moveCursor(QTextCursor::End);
    }
    limitation = false;
    dernierTexteValide = champDescription->toPlainText();
}

UniChaine FenInfosDocumentPersonnel::DonneDescription(nbk::ChaineN const &identifiant)
{
    if (identifiant.EstVide())
        return UniChaine();
    std::optional<UniChaine> const description = DonneInformationsDocuments().DonneDescription(identifiant);
    return description ? UniChaine(QString(*description).left(kLongueurMaxDescription)) : UniChaine();
}

void FenInfosDocumentPersonnel::MetsDescription(nbk::ChaineN const &identifiant, UniChaine const &description)
{
    if (identifiant.EstVide())
        return;
    InformationsDocuments &table = DonneInformationsDocuments();
    table.MetsDescription(identifiant, UniChaine(QString(description).left(kLongueurMaxDescription)));
    table.Sauvegarde();
}

FenInfosDocumentPersonnel::Infos FenInfosDocumentPersonnel::DonneInfosDocumentSelectionne(CtrlFenetreDicoPerso &ctrl)
{
    Infos infos;
    if (ctrl.DonneDocumentsSelectionnes().size() != 1)
        return infos;
    nbk::ChaineN const id = ctrl.DonneDocumentsSelectionnes().front();
    CtrlFenetreDicoPerso::DocumentMots const document = ctrl.DonneDocumentMots(id);
    CtrlFenetreDicoPerso::PriveItemDocPersonnel *item = ctrl.DonneItemDocument(id, false);
    if (!document || item == nullptr)
        return infos;
    infos.nom = item->nom;
    infos.lectureSeule = !item->EstModifiable();
    infos.chemin = UniChaine(document->DonneChemin());
    // The dates of the documents' table, else the file's; in milliseconds
    // since the epoch, shown in local time.
    if (std::optional<InformationsDocument> const enregistre = DonneInformationsDocuments().DonneInformations(id)) {
        infos.dateCreation = enregistre->DonneDateCreation();
        infos.dateModification = enregistre->DonneDateModification();
    }
    QFileInfo const fichier(QString(infos.chemin));
    if (fichier.exists() && !infos.dateCreation && !infos.dateModification) {
        QDateTime const naissance = fichier.birthTime();
        if (naissance.isValid())
            infos.dateCreation = naissance.toMSecsSinceEpoch();
        QDateTime const modification = fichier.lastModified();
        if (modification.isValid())
            infos.dateModification = modification.toMSecsSinceEpoch();
    }
    infos.description = DonneDescription(id);
    return infos;
}

QString FenInfosDocumentPersonnel::FormateDate(std::optional<qint64> const &millisecondes)
{
    if (!millisecondes)
        return QString();
    return QLocale::system().toString(QDateTime::fromMSecsSinceEpoch(*millisecondes).toLocalTime(), QLocale::LongFormat);
}

void FenInfosDocumentPersonnel::PriseRafraichisDonnees()
{
    if (ctrl == nullptr)
        return;
    setWindowTitle(QString(ctrl->DonneTitreInfosDocument()));
    infos = DonneInfosDocumentSelectionne(*ctrl);
    identifiant = ctrl->DonneDocumentsSelectionnes().size() == 1 && ctrl->DonneDocumentMots(ctrl->DonneDocumentsSelectionnes().front())
                      ? ctrl->DonneDocumentsSelectionnes().front()
                      : nbk::ChaineN();
    champNom->setText(QString(infos.nom));
    labelProprietaire->setText(QString(infos.proprietaire));
    labelCree->setText(FormateDate(infos.dateCreation));
    labelModifie->setText(FormateDate(infos.dateModification));
    limitation = true;
    champDescription->setPlainText(QString(infos.description).left(kLongueurMaxDescription));
    limitation = false;
    dernierTexteValide = champDescription->toPlainText();
    champNom->setEnabled(!infos.lectureSeule);
    champDescription->setReadOnly(infos.lectureSeule);
    bool const cache = infos.lectureSeule && infos.description.EstVide();
    champDescription->setVisible(!cache);
    labelDescription->setVisible(!cache);
    remplissage->setVisible(cache);
    grille->invalidate();
    grille->activate();
    setFixedHeight(minimumSizeHint().height());
}

void FenInfosDocumentPersonnel::PriseSauvegarderInfos()
{
    if (identifiant.EstVide() || ctrl == nullptr)
        return;
    QString const nom = champNom->text();
    if (nom != QString(infos.nom))
        ctrl->RenommeDocument(identifiant, UniChaine(nom));
    QString const description = champDescription->toPlainText();
    if (description != QString(infos.description))
        MetsDescription(identifiant, UniChaine(description));
    emit SignalRafraichisDonnees();
}
