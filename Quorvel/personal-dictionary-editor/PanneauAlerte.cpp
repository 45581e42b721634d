/*
 * Shows alert messages as rich text beside an icon, with an optional button that triggers an
 * action of the window. AfficheAlertes composes the text, chooses between icon and spacer, then
 * unfolds the banner; Efface folds it again. The spacer moves in and out of the layout, and its
 * ownership moves with it.
 */
#include "Quorvel/personal-dictionary-editor/PanneauAlerte.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSvgWidget>
#include <QVBoxLayout>

#include "Quorvel/personal-dictionaries-window/CstFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "libguikit/style/ReglesTexteRiche.h"

namespace {
constexpr int kTailleIcone = 20;
} // namespace

PanneauAlerte::PanneauAlerte(FenDicoPersoAbs *fenetre, QWidget *parent)
    : BrenmarWidgetNote(parent, false), fenetre(fenetre)
{
    setObjectName(QStringLiteral("PanneauAlerte"));
    monAnime = false;
    maHauteurOuverte = -1;
    boite = new QHBoxLayout(this);
    boite->setContentsMargins(0, 0, 0, 0);
    boite->setSpacing(0);
    icone = new QSvgWidget(this);
    icone->setObjectName(QStringLiteral("Icon"));
    icone->setFixedSize(kTailleIcone, kTailleIcone);
    boite->addWidget(icone);
    // Same size as the icon and not yet in the layout, so the panel owns it until AfficheAlertes
    // inserts it.
    espaceur = new QSpacerItem(kTailleIcone, kTailleIcone, QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *colonne = new QVBoxLayout;
    explication = new QLabel(this);
    explication->setObjectName(QStringLiteral("Explication"));
    explication->setWordWrap(true);
    explication->setTextFormat(Qt::RichText);
    colonne->addWidget(explication);
    auto *rangee = new QHBoxLayout;
    rangee->addStretch(1);
    bouton = new QPushButton(this);
    if (fenetre != nullptr && fenetre->DonneCtrl() != nullptr)
        bouton->setText(QString(fenetre->DonneCtrl()->DonneLibelleAccepterFlexion()));
    rangee->addWidget(bouton);
    colonne->addLayout(rangee);
    boite->addLayout(colonne);
    if (fenetre != nullptr)
        if (QAction *action = fenetre->DonneAction(CstFenetreDicoPerso::kActionAccepterFlexion))
            connect(bouton, &QPushButton::clicked, action, &QAction::trigger, Qt::UniqueConnection);
    bouton->hide();
    Replie();
}

PanneauAlerte::~PanneauAlerte()
{
    // A layout deletes the items it holds. Deleting the spacer here while it is in place would
    // free it twice; not deleting it while it is out would leak it.
    if (!EspaceurEnPlace())
        delete espaceur;
}

bool PanneauAlerte::EspaceurEnPlace() const
{
    return boite->indexOf(espaceur) >= 0;
}

QString PanneauAlerte::ComposeTexteAlertes(std::vector<DAlerteInfo> const &messages)
{
    QString texte;
    bool premier = true;
    for (DAlerteInfo const &m : messages) {
        if (!premier)
            texte += QStringLiteral("<br/><br/>");
        premier = false;
        // The bold message is escaped in every case; only the explanation may pass as HTML. Plain
        // messages A and B with explanations x and y give
        // "<b>A</b><br/>x<br/><br/><b>B</b><br/>y".
        QString const explication =
            m.ContientHTML() ? QString(m.DonneExplication()) : texte_riche_style::EchappeTexteRiche(QString(m.DonneExplication()));
        texte += QStringLiteral("<b>") + texte_riche_style::EchappeTexteRiche(QString(m.DonneMessage())) + QStringLiteral("</b><br/>") +
                 explication;
    }
    return texte;
}

QString PanneauAlerte::DonneIconeAlerte(unsigned char etat)
{
    if (etat >= 1 && etat <= 7)
        return QStringLiteral(":/Images/DicoPerso/%1.svg").arg(QStringLiteral("DicoPersoAlerte"));
    return QString();
}

void PanneauAlerte::AfficheAlertes(std::vector<DAlerteInfo> messages, unsigned char etat)
{
    show();
    QString const texte = ComposeTexteAlertes(messages);
    // Efface does not clear the label, so a folded banner can still hold this very text. Without
    // the EstFerme test it would not unfold again.
    if (!EstFerme() && explication->text() == texte)
        return;
    bouton->hide();
    explication->setText(texte);
    QString const chemin = DonneIconeAlerte(etat);
    // Only the first message decides whether the button shows, and the empty test must come before
    // front().
    if (!messages.empty() && messages.front().DonneTypeDialogue() == DAlerteInfo::kQuestion)
        bouton->show();
    int const place = boite->indexOf(icone);
    if (chemin.isEmpty()) {
        icone->hide();
        // The spacer takes the icon's place, so that the text stays where it is.
        if (!EspaceurEnPlace())
            boite->insertSpacerItem(place, espaceur);
    } else {
        // removeItem takes the spacer out without deleting it, so it can be inserted again later.
        if (EspaceurEnPlace())
            boite->removeItem(espaceur);
        icone->load(chemin);
        icone->show();
    }
    update();
    Deploie();
}
