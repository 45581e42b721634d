// The correction zone's find and replace. The search runs on a worker thread
// over a copy of the text document, so that typing in the find bar never
// blocks the window; the matches come back to the GUI thread through the main
// operation queue. Replacing, replace-all included, runs on the GUI thread, a
// replace-all as a chain of queued steps that the bar's cancel button ends.

#include "Quorvel/correction-zone/BarreRecherchePanneau.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QVBoxLayout>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/correction-zone/SurligneurRecherche.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libguikit/composites/BarreRecherche.h"

void ZoneCorrection::ConnecteRechercheEtPressePapiers()
{
    barreRecherche = new BarreRecherche(zoneTexte, true, true, true, true);
    barreRecherche->setObjectName(QStringLiteral("BarreRechercheZone"));
    barreRecherche->hide();
    barreRecherche->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    barreRecherche->MetsCallback(this);
    if (auto *disposition = qobject_cast<QVBoxLayout *>(zoneTexte->layout()))
        disposition->insertWidget(0, barreRecherche);
    connect(barreRecherche, &BarreRecherche::SignalBarreRechercheFermay, this,
            &ZoneCorrection::PriseWidgetRechercheFermay, Qt::UniqueConnection);

    minuterieRecherche.setSingleShot(true);
    minuterieRecherche.setInterval(1500);
    connect(&minuterieRecherche, &QTimer::timeout, this, &ZoneCorrection::PriseTimerRecherche, Qt::UniqueConnection);

    surligneurRecherche = new SurligneurRecherche(vue->document(), SurligneurRecherche::CouleurDesPreferences());
    // A new search highlights what is on screen; the rest of the text as it
    // is painted.
    surligneurRecherche->MetsPlageVisible([vue = QPointer<TexteCorrigeQt>(vue)]() -> std::pair<int, int> {
        int debut = 0;
        int fin = 0;
        if (vue)
            vue->DonnePlageVisible(true, debut, fin);
        return {debut, fin};
    });
    connect(vue, &TexteCorrigeQt::SignalAvantPeintureTexte, surligneurRecherche, &SurligneurRecherche::RattrapePlage);
    // Qt reports every change of the text (a whole new text, a change of
    // formats too), at the latest when the edit block holding it ends.
    connect(vue->document(), &QTextDocument::contentsChange, this, [this] { ++revisionTexte; });
    connect(vue->document(), &QTextDocument::contentsChanged, this, [this] { ++revisionTexte; });

    connect(this, &ZoneCorrection::SignalTraiteRemplacerTout, this, &ZoneCorrection::PriseTraiteRemplacerTout,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));

    // Where the focus went last inside the zone decides what the window's
    // find action opens; the find bar itself does not count.
    connexionFocusRecherche = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *nouveau) {
        if (fermeture || nouveau == nullptr || !isAncestorOf(nouveau))
            return;
        if (barreRecherche != nullptr && (nouveau == barreRecherche || barreRecherche->isAncestorOf(nouveau)))
            return;
        if (nouveau == vue || vue->isAncestorOf(nouveau))
            dernierFocus = FocusRecherche::Texte;
        else if (panneauDetections != nullptr && panneauDetections->isAncestorOf(nouveau))
            dernierFocus = FocusRecherche::Liste;
        else
            dernierFocus = FocusRecherche::Ailleurs;
    });
}

void ZoneCorrection::LibereRechercheEtPressePapiers()
{
    disconnect(connexionFocusRecherche);
    minuterieRecherche.stop();
    // A result still queued finds a newer search number and does nothing.
    ++numeroRecherche;
    ArreteFilRecherche();
    if (barreRecherche != nullptr)
        barreRecherche->MetsCallback(nullptr);
    copieDocument.reset();
}

void ZoneCorrection::ArreteFilRecherche()
{
    if (filRecherche == nullptr)
        return;
    if (!filRecherche->isFinished()) {
        filRecherche->requestInterruption();
        filRecherche->wait();
    }
    delete filRecherche;
    filRecherche = nullptr;
}

bool ZoneCorrection::TexteVivantEstLaCopie()
{
    if (revisionTexteCopie == revisionTexte && !vue->GroupeOuvert())
        return true;
    if (vue->document()->toPlainText() != texteCopie)
        return false;
    if (!vue->GroupeOuvert())
        revisionTexteCopie = revisionTexte;
    return true;
}

bool ZoneCorrection::RechercheEnCours() const
{
    return filRecherche != nullptr && !filRecherche->isFinished();
}

QRegularExpression ZoneCorrection::ExpressionPour(QString const &motif, short options) const
{
    return recherche_zone::Expression(motif, options);
}

// ---- The find bar's callbacks ----

void ZoneCorrection::CallbackNettoyerRecherche()
{
    PriseWidgetRechercheFermay();
}

void ZoneCorrection::CallbackRecherche()
{
    if (!EstPrete() || barreRecherche == nullptr)
        return;
    if (barreRecherche->isHidden())
        barreRecherche->show();
    // Typing waits for a pause; find next and previous run at the next turn.
    minuterieRecherche.start((barreRecherche->DonneOptions() & CstRecherche::eFrappe) != 0 ? 700 : 0);
}

void ZoneCorrection::PriseTimerRecherche()
{
    if (!EstPrete())
        return;
    RechercheTexte(-1, -1, [this](bool trouve, int debut, int fin) {
        if (barreRecherche->DonneChaineRecherche().isEmpty())
            vue->SelectionneIntervalle(0, 0, true, false);
        else if (trouve && debut >= 0)
            vue->SelectionneIntervalle(debut, fin, true, true);
        else
            barreRecherche->AfficheMessageTexteIntrouvable(false);
    });
}

void ZoneCorrection::PriseWidgetRechercheFermay()
{
    occurrenceCourante = -1;
    if (barreRecherche != nullptr)
        barreRecherche->ActualiseOccurrences(0, 0);
    if (surligneurRecherche != nullptr)
        surligneurRecherche->MetsExpression(QRegularExpression(), false);
}

void ZoneCorrection::CallbackRemplacer()
{
    if (!EstPrete() || barreRecherche == nullptr)
        return;
    QString const remplacement = barreRecherche->DonneChaineRemplacement();
    int debut = -1;
    int fin = -1;
    vue->DonneSelection(debut, fin);
    // The selection is replaced when it is exactly the current match of an
    // up-to-date search, whatever its case under a case-folding search.
    bool const surOccurrence =
        occurrencesValides && occurrenceCourante >= 0 &&
        occurrenceCourante < static_cast<int>(occurrences.size()) &&
        occurrences[static_cast<size_t>(occurrenceCourante)] == recherche_zone::Occurrence{debut, fin} && debut < fin &&
        TexteVivantEstLaCopie();
    int departSuivant = -1;
    if (surOccurrence) {
        vue->RemplaceIntervalle(debut, fin, UniChaine(remplacement), true);
        occurrenceCourante = -1;
        departSuivant = debut + static_cast<int>(remplacement.size());
    }
    ApresResynchronisation([this, departSuivant] {
        RechercheTexte(
            -1, -1,
            [this](bool trouve, int d, int f) {
                if (trouve && d >= 0)
                    vue->SelectionneIntervalle(d, f, true, true);
                else if (!barreRecherche->DonneChaineRecherche().isEmpty())
                    barreRecherche->AfficheMessageTexteIntrouvable(false);
            },
            departSuivant, departSuivant < 0 ? ModeChoix::Curseur : ModeChoix::ApresRemplacement);
    });
}

void ZoneCorrection::CallbackRemplacerTout()
{
    if (!EstPrete() || barreRecherche == nullptr || remplacerToutEnCours)
        return;
    if (barreRecherche->isHidden() && !remplacerToutAnnule)
        barreRecherche->show();
    barreRecherche->MetEnCoursDeRemplacerTout(true);
    remplacerToutAnnule = false;
    remplacerToutEnCours = true;
    vue->setEnabled(false);
    boucle = false;
    // What the user typed just before reaches the document first: the run's
    // undo step starts from the document, and must not take that back too.
    vue->PriseAccumulTimer();
    if (ctrl != nullptr)
        ctrl->ReporteModificationEnAttente();
    selectionSauveeDebut = selectionSauveeFin = 0;
    departRemplacerTout = vue->textCursor().position();
    if ((barreRecherche->DonneOptions() & CstRecherche::eBoucler) != 0) {
        vue->DonneSelection(selectionSauveeDebut, selectionSauveeFin);
        vue->SelectionneIntervalle(0, 0, false, false);
        departRemplacerTout = 0;
    }
    emit SignalTraiteRemplacerTout(-1, -1);
}

void ZoneCorrection::CallbackAnnulerRemplacerTout()
{
    remplacerToutAnnule = true;
}

bool ZoneCorrection::TexteEnResynchronisation() const
{
    // While a replace-all keeps its edits, the display work waits for them
    // and the window's text does not move: the run goes on.
    return vue->NombreOperationsEnAttente() > 0 ||
           (ctrl != nullptr && ctrl->ResteAffichagesATraiter() && !ctrl->EcrituresDiffereesEnAttente());
}

void ZoneCorrection::ApresResynchronisation(std::function<void()> suite)
{
    // A user edit is vetted by the corrector, which then shows the text
    // again: the search waits for the text to be whole.
    if (!TexteEnResynchronisation()) {
        suite();
        return;
    }
    QTimer::singleShot(10, this, [this, suite = std::move(suite)]() mutable {
        if (EstPrete())
            ApresResynchronisation(std::move(suite));
    });
}

void ZoneCorrection::PriseTraiteRemplacerTout(int debut, int fin)
{
    if (!EstPrete() || !remplacerToutEnCours)
        return;
    if (TexteEnResynchronisation()) {
        ApresResynchronisation([this, debut, fin] { PriseTraiteRemplacerTout(debut, fin); });
        return;
    }
    if (remplacerToutAnnule) {
        TermineRemplacerTout(false, debut, fin);
        return;
    }
    if (debut < 0)
        DebuteAnnulationRemplacerTout();
    occurrenceCourante = -1;
    // The next match begins after the text just inserted, so that a
    // replacement holding the pattern is not replaced again.
    RechercheTexte(
        debut, fin,
        [this, debut, fin](bool trouve, int d, int f) {
            // A cancel that came while the next match was looked for ends
            // the run before it replaces anything more, the text last
            // replaced selected.
            if (remplacerToutEnCours && remplacerToutAnnule)
                TermineRemplacerTout(false, debut, fin);
            else
                TraiteEtapeRemplacerTout(trouve, d, f);
        },
        fin < 0 ? departRemplacerTout : fin, ModeChoix::RemplacerTout);
}

void ZoneCorrection::MetsLotRemplacerTout(int remplacements, int millisecondes)
{
    remplacementsParTour = std::max(remplacements, 1);
    millisecondesParTour = std::max(millisecondes, 0);
}

void ZoneCorrection::TraiteEtapeRemplacerTout(bool trouve, int debut, int fin)
{
    if (!EstPrete() || !remplacerToutEnCours)
        return;
    if (!trouve || debut < 0) {
        TermineRemplacerTout(true);
        return;
    }
    QString const remplacement = barreRecherche->DonneChaineRemplacement();
    int const longueur = static_cast<int>(remplacement.size());
    QString const brut = recherche_zone::CommeTexteBrut(remplacement);
    // The corrector keeps the run's edits and writes them into the document
    // together at its end: reading the document again after each one would
    // cost the run a resynchronisation per match.
    CtrlCorrecteur::StEcrituresDifferees const differees(ctrl.get());
    QRegularExpression const expression = ExpressionPour(dernierMotif, derniereCorrespondance);
    // One turn of the event loop takes several matches: painting the window
    // and going round the loop once per match cost more than the
    // replacements. Each one is still a user edit vetted by the corrector,
    // and the turn ends as soon as one does anything but the edit asked (or
    // nothing, when refused), so that the matches are never followed
    // through a text they do not know.
    QElapsedTimer chrono;
    chrono.start();
    bool const enLot = vue->RemplaceSansDetour(remplacement);
    // The turn's edits are one edit of the document: Qt lays out the text
    // after the first of them, and the highlighter and the window's change
    // handler see them, once at the turn's end rather than after each.
    if (enLot) {
        vue->DebuteEditionsGroupees();
        // Each match is selected, then replaced with the caret after it: the
        // window shows the turn's last selection, set and scrolled to once.
        vue->DebuteSelectionDifferee();
    }
    // The matches and the text they were found in follow the replacements,
    // so that the next one is found by searching again only the paragraph
    // the last one changed. The text is brought up to date once, at the
    // turn's end, from the ranges replaced (each in the text as it was just
    // before it).
    bool const suivre = occurrencesValides && debut >= 0 && fin >= debut && fin <= texteCopie.size();
    std::vector<recherche_zone::Occurrence> faites;
    bool commePrevu = false;
    bool refusee = false;
    auto const texteVueEntre = [this](int a, int b) {
        QTextCursor curseur(vue->document());
        curseur.setPosition(a);
        curseur.setPosition(b, QTextCursor::KeepAnchor);
        return recherche_zone::CommeTexteBrut(curseur.selectedText());
    };
    for (int n = 1;; ++n) {
        vue->SelectionneIntervalleDiffere(debut, fin);
        recherche_zone::DecaleSelection(selectionSauveeDebut, selectionSauveeFin, {debut, fin}, longueur);
        int const longueurAvant = vue->DonneLongueurTexte();
        vue->RemplaceIntervalle(debut, fin, UniChaine(remplacement), true);
        int const longueurApres = vue->DonneLongueurTexte();
        // An edit the corrector refused leaves the match in place: the next
        // one starts after it, or an empty replacement would find it again
        // forever.
        refusee = longueur != fin - debut && longueurApres == longueurAvant;
        // The edit became what was asked, and the corrector kept it with the
        // run's edits (it did not write them and show the document again).
        commePrevu = suivre && vue->NombreOperationsEnAttente() == 0 &&
                     (ctrl == nullptr || (ctrl->EcrituresDiffereesEnAttente() && !TexteEnResynchronisation()));
        if (commePrevu && !refusee)
            commePrevu = longueurApres == longueurAvant + longueur - (fin - debut) &&
                         longueurApres >= debut + longueur && texteVueEntre(debut, debut + longueur) == brut;
        if (!commePrevu)
            break;
        if (!refusee) {
            recherche_zone::SuisRemplacement(occurrences, *vue->document(), expression, debut, fin, longueur);
            faites.push_back({debut, fin});
        }
        if (!enLot || remplacerToutAnnule || !remplacerToutEnCours || n >= remplacementsParTour ||
            chrono.elapsed() >= millisecondesParTour)
            break;
        int const suivante = recherche_zone::ProchaineOccurrenceARemplacer(occurrences, refusee ? fin : debut + longueur);
        if (suivante < 0)
            break;
        occurrenceCourante = suivante;
        debut = occurrences[static_cast<size_t>(suivante)].debut;
        fin = occurrences[static_cast<size_t>(suivante)].fin;
    }
    // Each edit of the turn followed the window's plain-text copy, unless one
    // did something else.
    if (enLot) {
        // The later displays take the turn's kept edits' move at once, before
        // the selection is read against them.
        if (ctrl != nullptr)
            ctrl->AppliqueDecalageEnAttente();
        vue->TermineSelectionDifferee();
        vue->TermineEditionsGroupees(commePrevu);
    }
    if (suivre) {
        // The text as the turn's replacements made it, in one pass; the
        // last one too when it did something else, as then the window must
        // hold exactly that text for the matches to be followed.
        bool const derniereAVerifier = !commePrevu;
        if (derniereAVerifier)
            faites.push_back({debut, fin});
        QString attendu;
        attendu.reserve(texteCopie.size() + static_cast<qsizetype>(faites.size()) * std::max(longueur, 0));
        qsizetype lu = 0;
        qsizetype decalage = 0;
        for (recherche_zone::Occurrence const &o : faites) {
            qsizetype const debutAncien = o.debut - decalage;
            attendu += QStringView(texteCopie).mid(lu, debutAncien - lu);
            attendu += brut;
            lu = o.fin - decalage;
            decalage += longueur - (o.fin - o.debut);
        }
        attendu += QStringView(texteCopie).mid(lu);
        if (vue->NombreOperationsEnAttente() == 0 && vue->document()->toPlainText() == attendu) {
            if (derniereAVerifier)
                recherche_zone::SuisRemplacement(occurrences, *vue->document(), expression, debut, fin, longueur);
            texteCopie = std::move(attendu);
            if (!vue->GroupeOuvert())
                revisionTexteCopie = revisionTexte;
        } else {
            occurrencesValides = false;
        }
    } else {
        occurrencesValides = false;
    }
    vue->MontreIntervalle(debut, refusee ? fin : debut + longueur, true);
    // The next turn runs once the corrector has taken the edits; it ends the
    // run when it was cancelled meanwhile, the text last replaced selected.
    if (refusee)
        emit SignalTraiteRemplacerTout(debut, fin);
    else
        emit SignalTraiteRemplacerTout(debut, debut + longueur);
}

void ZoneCorrection::TermineRemplacerTout(bool retablirSelection, int debutChoisi, int finChoisie)
{
    // The run's edits reach the document, and the engine reads it once; the
    // window shows the text again before anything is selected in it. The
    // text is not painted meanwhile: the display work that follows draws the
    // changed sentences again a slice at a time, and each slice near the view
    // cost a paint of it; it is painted once, as the run leaves it.
    if (!peintureRetenueParRemplacerTout && vue->viewport()->updatesEnabled()) {
        vue->viewport()->setUpdatesEnabled(false);
        peintureRetenueParRemplacerTout = true;
    }
    if (ctrl != nullptr && ctrl->EcrituresDiffereesEnAttente())
        ctrl->ReporteModificationEnAttente();
    ApresResynchronisation([this, retablirSelection, debutChoisi, finChoisie] {
        remplacerToutEnCours = false;
        if (std::exchange(peintureRetenueParRemplacerTout, false))
            vue->viewport()->setUpdatesEnabled(true);
        TermineAnnulationRemplacerTout();
        if (listeRetenueParRemplacerTout)
            ActualiseListeDetections();
        vue->setEnabled(true);
        if (retablirSelection)
            vue->SelectionneIntervalle(selectionSauveeDebut, selectionSauveeFin, true, true);
        else if (debutChoisi >= 0)
            vue->SelectionneIntervalle(debutChoisi, finChoisie, true, true);
        if (barreRecherche != nullptr)
            barreRecherche->MetEnCoursDeRemplacerTout(false);
    });
}

// ---- The search ----

void ZoneCorrection::RechercheTexte(int debut, int fin, RappelRecherche rappel, int departImpose, ModeChoix choix)
{
    if (!EstPrete() || barreRecherche == nullptr)
        return;
    if (barreRecherche->isHidden() && !remplacerToutAnnule)
        barreRecherche->show();
    ArreteFilRecherche();

    QString const motif = barreRecherche->DonneChaineRecherche();
    vue->PriseAccumulTimer();
    QTextDocument *vivant = vue->document();
    short const options = barreRecherche->DonneOptions();
    // Another matching mode finds other matches, as another text does.
    short const mode = static_cast<short>(options & (CstRecherche::eMotEntier | CstRecherche::eCommencePar |
                                                     CstRecherche::eRespecterCasse));
    bool const change = copieDocument == nullptr || !occurrencesValides || motif != dernierMotif ||
                        mode != derniereCorrespondance || !TexteVivantEstLaCopie();
    if (change) {
        // The text is laid out to its end first, as taking a clone of it
        // did (its cursor measures the end it selects): the scroll range is
        // whole when the matches are shown.
        QTextCursor(vivant).movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        copieDocument = recherche_zone::CopiePourRecherche(*vivant);
        texteCopie = vivant->toPlainText();
        revisionTexteCopie = vue->GroupeOuvert() ? UINT64_MAX : revisionTexte;
        dernierMotif = motif;
        derniereCorrespondance = mode;
        occurrences.clear();
        occurrencesValides = false;
    }
    int depart = departImpose;
    if (choix == ModeChoix::Curseur)
        depart = occurrenceCourante == -1 || (options & CstRecherche::eFrappe) != 0 ? vue->textCursor().position() : -1;
    QRegularExpression const expression = ExpressionPour(motif, options);

    uint64_t const numero = ++numeroRecherche;
    nbk::FileOperations *file = nbk::FileOperations::Principale();
    if (file == nullptr)
        return;
    QPointer<ZoneCorrection> zone(this);
    QTextDocument const *copie = change ? copieDocument.get() : nullptr;
    // The step that takes the result on the GUI thread is built here; the
    // worker only fills in its matches.
    auto poste = [file, zone, numero, expression, debut, fin, depart, options, mode = choix,
                  rappel = std::move(rappel)](ResultatRecherche resultat) {
        file->LanceBlocOperation([zone, numero, expression, debut, fin, depart, options, mode, rappel,
                                  resultat = std::move(resultat)]() mutable {
            if (zone != nullptr)
                zone->TraiteResultatRecherche(numero, std::move(resultat), expression, debut, fin, depart, options,
                                              mode, rappel);
        });
    };
    if (copie == nullptr) {
        // The stored matches still hold (find next on the same text, or a
        // replace-all step that followed its replacement): no thread to
        // start, the result step still runs from the event loop.
        poste(ResultatRecherche{});
        return;
    }
    filRecherche = QThread::create([copie, motif, options, poste = std::move(poste)]() {
        ResultatRecherche resultat;
        resultat.recalcule = copie != nullptr;
        if (copie != nullptr && !motif.isEmpty() &&
            !recherche_zone::ChercheOccurrences(*copie, recherche_zone::Expression(motif, options),
                                                resultat.occurrences))
            return;
        if (QThread::currentThread()->isInterruptionRequested())
            return;
        poste(std::move(resultat));
    });
    filRecherche->start(QThread::InheritPriority);
}

void ZoneCorrection::TraiteResultatRecherche(uint64_t numero, ResultatRecherche resultat,
                                             QRegularExpression const &expression, int debut, int fin, int depart,
                                             short options, ModeChoix mode, RappelRecherche const &rappel)
{
    if (!EstPrete() || barreRecherche == nullptr || numero != numeroRecherche)
        return;
    if (resultat.recalcule) {
        occurrences = std::move(resultat.occurrences);
        occurrencesValides = true;
    }
    // The text changed while the worker ran: its positions no longer hold.
    if (!TexteVivantEstLaCopie()) {
        RechercheTexte(debut, fin, rappel, depart, mode);
        return;
    }
    QString const motif = barreRecherche->DonneChaineRecherche();
    if (occurrences.empty()) {
        PriseWidgetRechercheFermay();
        rappel(motif.isEmpty(), debut, fin);
        return;
    }
    int const nombre = static_cast<int>(occurrences.size());
    int indice = -1;
    if (mode == ModeChoix::Curseur) {
        recherche_zone::Choix const choix = recherche_zone::ChoisisOccurrence(occurrences, occurrenceCourante, depart,
                                                                              options);
        indice = choix.indice;
        if (choix.boucle)
            boucle = true;
    } else {
        indice = recherche_zone::ProchaineOccurrenceARemplacer(occurrences, std::max(depart, 0));
        if (indice < 0 && mode == ModeChoix::ApresRemplacement && nombre > 0) {
            indice = 0;
            boucle = true;
        }
    }
    occurrenceCourante = indice;
    barreRecherche->ActualiseOccurrences(indice + 1, nombre);
    surligneurRecherche->MetsExpression(expression, true);
    if (indice < 0) {
        rappel(false, -1, -1);
        return;
    }
    recherche_zone::Occurrence const &o = occurrences[static_cast<size_t>(indice)];
    rappel(true, o.debut, o.fin);
}

// ---- Opening the search ----

bool ZoneCorrection::AfficheRechercheSelonFocus(int type)
{
    if (!EstPrete() || barreRecherche == nullptr)
        return false;
    switch (dernierFocus) {
    case FocusRecherche::Texte:
        barreRecherche->AfficheToi(static_cast<CstRecherche::eTypeRecherche>(std::clamp(type, 0, 2)),
                                   vue->DonneTexteSelectionne());
        return true;
    case FocusRecherche::Liste:
        return MontreChampFiltreListe();
    case FocusRecherche::Ailleurs:
        break;
    }
    return false;
}

bool ZoneCorrection::MontreChampFiltreListe()
{
    // The detections list's free-search field belongs to the list's sort and
    // filter; it is found by its class so that either can be built alone.
    if (panneauDetections == nullptr)
        return false;
    for (QWidget *champ : panneauDetections->findChildren<QWidget *>()) {
        if (!champ->inherits("WidgetRecherche"))
            continue;
        // A panel shown in the list's place takes the field at its top, where
        // what the user types narrows what the panel shows.
        if (barre_recherche_panneau::Prete(champ, DonnePanneauCourant()))
            return true;
        barre_recherche_panneau::Rends(champ, panneauDetections);
        champ->show();
        if (auto *saisie = champ->findChild<QLineEdit *>())
            saisie->setFocus(Qt::ShortcutFocusReason);
        else
            champ->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return false;
}

QLabel *ZoneCorrection::CreeLienRechercheTextuelle(QWidget *parent)
{
    auto *lien = new QLabel(parent);
    lien->setTextFormat(Qt::RichText);
    lien->setText(QStringLiteral("<a href=\"#\" style=\"color: rgb(24,126,188);text-decoration:none;\">%1</a>")
                      .arg(QString(TraduisTexteQuorvel("Recherche textuelle…")).toHtmlEscaped()));
    lien->setFocusPolicy(Qt::TabFocus);
    lien->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    lien->setAlignment(Qt::AlignCenter);
    connect(lien, &QLabel::linkActivated, this, &ZoneCorrection::PriseLienRechercheTextuelle);
    return lien;
}

void ZoneCorrection::PriseLienRechercheTextuelle()
{
    if (!EstPrete() || barreRecherche == nullptr)
        return;
    barreRecherche->AfficheToi(CstRecherche::eNouvelleRecherche, vue->DonneTexteSelectionne());
}
