// Printing the work the dictionaries window shows: the print dialog, the
// printer's resolution by work, the note strip given to the printer object.

#include <memory>

#include <QAbstractPrintDialog>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "Quorvel/dictionary-works/OuvrageAbstrait.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/works/FenNote.h"
#include "Quorvel/works/Imprimante.h"

namespace {

bool DialogueSysteme(QPrinter &imprimante, QWidget *parent, bool plagePermise)
{
    QPrintDialog boite(&imprimante, parent);
    boite.setMinMax(1, 2000);
    boite.setOption(QAbstractPrintDialog::PrintPageRange, plagePermise);
    return boite.exec() == QDialog::Accepted;
}

FenDictionnaires::DialogueImpression &Dialogue()
{
    static FenDictionnaires::DialogueImpression dialogue = DialogueSysteme;
    return dialogue;
}

} // namespace

void FenDictionnaires::MetsDialogueImpression(DialogueImpression dialogue)
{
    Dialogue() = dialogue ? std::move(dialogue) : DialogueImpression(DialogueSysteme);
}

bool FenDictionnaires::EstOuvrageArticle(int type)
{
    switch (type) {
    case QorvDefs::kDicoDefinitions:
    case QorvDefs::kDicoSynonymes:
    case QorvDefs::kDicoAntonymes:
    case QorvDefs::kDicoCitations:
    case QorvDefs::kDicoHistoire:
    case QorvDefs::kDicoConjugaison:
    case QorvDefs::kDicoRechercheAvancee:
        return true;
    default:
        return false;
    }
}

bool FenDictionnaires::ImpressionPermise() const
{
    int const type = TypeCourant();
    if (type == QorvDefs::kDicoIllustrations)
        return false;
    if (type == QorvDefs::kDicoEncyclopedie)
        return true;
    if (CtrlDictionnaires const *const c = CtrlCourant(); c && c->DonneNoSelection() > 0)
        return true;
    return ctrl && ctrl->DonneNoteMot().nbNotes > 0;
}

void FenDictionnaires::Imprime()
{
    if (!ImpressionPermise() || !DonneVueCourante())
        return;
    int const type = TypeCourant();
    // The article works lay their pages out for the screen; the lists and
    // the illustrations are drawn at the printer's own resolution.
    auto imprimante =
        std::make_unique<QPrinter>(EstOuvrageArticle(type) ? QPrinter::ScreenResolution : QPrinter::HighResolution);
    imprimante->setPageSize(QPageSize(QPageSize::A4));
    // A conjugation table is printed whole: its pages follow no numbering the
    // user can choose from.
    QPointer<FenDictionnaires> const garde(this);
    bool const accepte = Dialogue()(*imprimante, this, type != QorvDefs::kDicoConjugaison);
    // The dialog's own loop may have closed the window or changed its work.
    if (!garde || !accepte || enDestruction)
        return;
    OuvrageAbstrait *const vue = DonneVueCourante();
    if (!vue)
        return;
    if (Imprimante *const service = Imprimante::Instance(QorvDefs::kModuleDictionnaires, QString()))
        service->MetsWidgetNote(note && note->isVisible() && note->height() >= 2 ? note : nullptr);
    // The web engine prints into the printer after this returns: the window
    // keeps it as long as it lives (its views go with it, and a print whose
    // view has gone touches no printer).
    QPrinter *const cible = imprimante.get();
    imprimantes.push_back(std::move(imprimante));
    ++nbImpressions;
    // The works are laid out for the paper at their own size, whatever the
    // zoom the user reads them at; that zoom comes back after.
    double const zoom = facteurZoom;
    emit SignalZoom(1.0);
    if (note && ctrl)
        note->MetsNote(ctrl->DonneNoteMot());
    vue->Imprime(cible);
    emit SignalZoom(zoom);
    if (note && ctrl)
        note->MetsNote(ctrl->DonneNoteMot());
}
