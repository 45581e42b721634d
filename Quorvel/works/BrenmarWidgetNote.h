#pragma once

// A frame that opens and closes by animating its height between a closed
// height and an open height: the base of the dictionaries' note window, of a
// prism's options and of the alert panel. When its content is an HTML viewer,
// the open height follows the page's measured height (a subclass measures it
// on SignalDoitLancerAnimation, then starts the opening time line).
//
// GUI thread only.

#include <QFrame>
#include <QString>

class QResizeEvent;
class QTimeLine;

class BrenmarWidgetNote : public QFrame {
    Q_OBJECT

public:
    static constexpr int kDureeAnimationDefaut = 500;
    static constexpr int kHauteurOuverteDefaut = 200;

    BrenmarWidgetNote(QWidget *parent, bool avecAnimationFermeture);
    ~BrenmarWidgetNote() override;

    // The open height; for -1, the frame's height for its current width (its
    // size hint's height when the layout gives none).
    int DonneHauteurOuverte();
    void MetsDureeAnimation(int millisecondes);
    int DonneDureeAnimation() const { return maDureeAnimation; }
    bool EstFerme() const { return monFerme; }
    QTimeLine *DonneLigneOuverture() const { return maLigneOuverture; }
    QTimeLine *DonneLigneFermeture() const { return maLigneFermeture; }

public slots:
    virtual void Deploie();
    virtual void Replie();
    virtual void TermineAnimation(QTimeLine *ligne);

signals:
    void SignalDoitLancerAnimation();

protected slots:
    void PriseChargementTermine();

private slots:
    void PriseAnimeNote(int image);
    void PriseTermineAnimation();

protected:
    void resizeEvent(QResizeEvent *evenement) override;
    bool ContenuEstAfficheurHtml() const;

    QTimeLine *maLigneOuverture = nullptr;
    QTimeLine *maLigneFermeture = nullptr;
    bool monAnime = true;
    int maHauteurDepart = 0;
    int maHauteurCible = 0;
    int maHauteurSupplementaire = 0;
    int maHauteurFermee = 0;
    int maHauteurOuverte = kHauteurOuverteDefaut;
    QWidget *monContenu = nullptr;
    bool monFerme = true;
    int maHauteurContenu = 0;
    QString monTexte;
    int maDureeAnimation = kDureeAnimationDefaut;
    bool maHauteurLibre = false;

private:
    void PrepareLigne(QTimeLine *ligne);
};
