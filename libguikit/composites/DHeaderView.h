#pragma once

// The header of the toolkit's tables and trees: section titles painted as rich
// text in a fixed colour, sections that act as two-state image buttons, and a
// global expand/collapse control in the first section. Toggles are reported by
// signals; the owner decides what they mean for its rows. GUI thread only.

#include <map>

#include <QHeaderView>
#include <QPixmap>
#include <QSize>

#include "libguikit/ExportGuikit.h"

class QTextDocument;

class LIBGUIKIT_EXPORT DHeaderView : public QHeaderView {
    Q_OBJECT

public:
    struct InfoBoutonColonne {
        QPixmap imageVrai;  // shown while the state is true
        QPixmap imageFaux;  // shown while the state is false
        QSize taille;       // the section's size
        bool statut = false;
    };

    DHeaderView(Qt::Orientation orientation, bool possedeDeplieurGlobal, QWidget *parent = nullptr);
    ~DHeaderView() override;

    void MetsPossedeDeplieurGlobal(bool possede);
    bool PossedeDeplieurGlobal() const { return possedeDeplieurGlobal; }
    // A section index outside the header is recorded and its size left alone.
    void MetColonneEnBouton(int section, InfoBoutonColonne &info);
    bool EstColonneBouton(int section) const { return boutons.count(section) != 0; }
    bool StatutBouton(int section) const;
    bool EstReplie() const { return replie != 0; }
    void setFont(QFont const &police);
    QTextDocument *PreteDocument() const { return document; }

signals:
    void SignalDepli();
    void SignalRepli();
    void ClicBoutonColonne(int section);

public slots:
    void PriseChangeStatutBouton(int section, bool nouveauStatut);

protected slots:
    void PriseBoutonDeplieurPressay();

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void mouseReleaseEvent(QMouseEvent *evenement) override;
    void paintSection(QPainter *peintre, QRect const &rect, int section) const override;

private:
    void init(bool possedeDeplieur);

    bool possedeDeplieurGlobal;
    QTextDocument *document = nullptr;
    int32_t replie = 0;
    std::map<int, InfoBoutonColonne> boutons;
    bool sourisDehors = true;
};
