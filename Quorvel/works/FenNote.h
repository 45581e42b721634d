#pragma once

// The note strip of the dictionaries window: an HTML view under the works that
// opens when the current word has notes and closes when it has none. Its
// height follows the rendered page's height times the window's zoom, up to
// the open height; a selection, a link or a double click in it goes to the
// window as those of the works do. It opens and closes almost at once (a 1 ms
// time line, no closing animation), and the printer turns even that off while
// it draws the note on its pages.
//
// GUI thread only.

#include <memory>

#include <QString>
#include <QUrl>
#include <QVariant>

#include "Quorvel/works/BrenmarWidgetNote.h"

class CtrlDictionnaires;
class DAfficheurHtmlAbstraitPourQuorvel;
class FenBibliotheque;
class QTimeLine;
struct NoteMot;

class FenNote : public BrenmarWidgetNote {
    Q_OBJECT

public:
    // The script that measures the page: the used height of its root element.
    static constexpr char kScriptMesure[] = "parseFloat(window.getComputedStyle(document.documentElement).height);";

    FenNote(QWidget *parent, FenBibliotheque *fenetre);
    ~FenNote() override;

    // Shows the record's notes, or empties the strip and closes it for a
    // record without notes.
    void MetsNote(NoteMot const &note);

    // The note's viewer; never null once constructed unless no viewer could
    // be made.
    DAfficheurHtmlAbstraitPourQuorvel *DonneAfficheurHtml() { return afficheur; }
    // Off while the printer draws the note: it then only shows and hides.
    void MetsAnimationActive(bool active) { monAnime = active; }
    bool EstAnimationActive() const { return monAnime; }
    double DonneFacteurZoom() const { return facteurZoom; }
    int DonneHauteurContenu() const { return maHauteurContenu; }
    QString const &DonneTexte() const { return monTexte; }

    // The page's measure as the viewer answers it: a number of CSS pixels.
    // Anything else (no answer, a text, NaN, an infinity, a negative value) is
    // ignored; a huge one counts as the open height.
    void PrendsMesure(QVariant const &mesure);

public slots:
    void Deploie() override;
    void TermineAnimation(QTimeLine *ligne) override;
    void PriseSelectionChange(QString texte);
    void PriseChangementTailleContenu();
    void PriseUrlChangay(QUrl url);

signals:
    void SignalMetsAJourListeRemplacement(CtrlDictionnaires *leCtrl);
    void SignalAfficheMenuRemplacement();

private slots:
    void PriseNoteChargee();

private:
    CtrlDictionnaires *DonneCtrlCourant() const;

    FenBibliotheque *fenetre;
    DAfficheurHtmlAbstraitPourQuorvel *afficheur = nullptr;
    double facteurZoom = 1.0;
    int hauteurContenuMinimale = 0;
    // Whether the last record had notes.
    bool notePresente = false;
    // Gone before the viewer, whose pending script answers come as it dies.
    std::shared_ptr<int> vivante = std::make_shared<int>(0);
};
