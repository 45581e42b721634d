/*
 * Builds alerts from a type and texts, and hands them to one process-wide delegate. The
 * constructors that take texts fill the fields, then run Initialise, which settles the title and
 * applies French typography. An empty title is replaced according to a decoration switch and text
 * shared by the whole process, so both must be set before the alerts meant to show them are built.
 * DAlerteParDeleguay and DAlerteRappelParDeleguay return the installed delegate's answer, or 0
 * when there is none; the standard delegate writes the alert's log line to stderr.
 */
#include "libcorekit/settings/DAlerteInfo.h"

#include <atomic>
#include <cstdio>
#include <string>

#include <QString>

#include "libcorekit/platform/InfosApplication.h"

bool DAlerteInfo::avecDecoration = false;

namespace {

// Not owned: nothing here deletes a delegate, so an installed one must outlive its use or be
// replaced first.
std::atomic<DAlerteDeleguay *> delegue {nullptr};

UniChaine Typographie(UniChaine const &texte)
{
    QString q = static_cast<QString>(texte);
    q.replace(u'\'', u'\u2019');
    q.replace(QStringLiteral(u"\u00AB "), QStringLiteral(u"\u00AB\u00A0"));
    q.replace(QStringLiteral(u" \u00BB"), QStringLiteral(u"\u00A0\u00BB"));
    // Pairs go before lone carriage returns; in the other order "\r\n" would become two line
    // breaks.
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    q.replace(u'\r', u'\n');
    return UniChaine(q);
}

char16_t const *MotJournal(DAlerteInfo::eTypeDialogue type)
{
    // Switching on the number sends every value without a case, such as 5 or 7, to "(Autre)".
    switch (static_cast<int32_t>(type)) {
    case 0:
        return u"(Inconnu)";
    case 1:
        return u"(Question)";
    case 2:
        return u"(Information)";
    case 3:
    case 6:
        return u"(Attention)";
    case 4:
        return u"(ALERTE)";
    case 8:
        return u"(IconeMaison)";
    default:
        return u"(Autre)";
    }
}

} // namespace

DAlerteInfo::DAlerteInfo(eTypeDialogue t, UniChaine const &m, UniChaine const &e, UniChaine const &ti)
    : type(t), message(m), explication(e), titre(ti)
{
    Initialise();
}

DAlerteInfo::DAlerteInfo(eTypeDialogue t, UniChaine const &m, UniChaine const &e, UniChaine const &ti,
                         UniChaine const &c)
    : type(t), message(m), explication(e), titre(ti), texteCase(c)
{
    Initialise();
}

DAlerteInfo::DAlerteInfo(eTypeDialogue t, UniChaine const &m, UniChaine const &e, UniChaine const &ti,
                         UniChaine const &c, UniChaine const &n)
    : type(t), message(m), explication(e), note(n), titre(ti), texteCase(c)
{
    Initialise();
}

DAlerteInfo::DAlerteInfo(eTypeDialogue t, UniChaine const &m, float d, bool dynamique)
    : type(t), message(m), duree(d), tailleDynamique(dynamique)
{
    Initialise();
}

DAlerteInfo::DAlerteInfo(eTypeDialogue t, UniChaine const &m, std::vector<UniChaine> lignes, UniChaine const &ti)
    : type(t), message(m), titre(ti)
{
    if (!lignes.empty()) {
        explication = UniChaine(u"<html>");
        // The break goes between lines only: "a" and "b" give "<html>a<br>b</html>". An empty
        // vector skips all this and leaves the explanation and the html flag alone.
        for (std::size_t i = 0; i + 1 < lignes.size(); ++i) {
            explication += lignes[i];
            explication += UniChaine(u"<br>");
        }
        explication += lignes.back();
        explication += UniChaine(u"</html>");
        html = true;
        lignes.clear();
    }
    Initialise();
}

// Initialise is not run again, since the source's texts have already been through it. The
// default-title flag is settled at copy time: a copy made while decoration is on keeps false even
// after decoration is turned off.
DAlerteInfo::DAlerteInfo(DAlerteInfo const &autre)
    : type(autre.type),
      message(autre.message),
      explication(autre.DonneExplication()),
      note(autre.note),
      titre(autre.titre),
      titreParDefaut(autre.titreParDefaut && !avecDecoration),
      texteCase(autre.texteCase)
{
}

DAlerteInfo &DAlerteInfo::operator=(DAlerteInfo const &autre)
{
    if (this != &autre) {
        type = autre.type;
        message = autre.message;
        explication = autre.DonneExplication();
        titre = autre.titre;
        titreParDefaut = autre.titreParDefaut && !avecDecoration;
        texteCase = autre.texteCase;
    }
    return *this;
}

DAlerteInfo::~DAlerteInfo() = default;

// The title is chosen before the typography pass so that a substituted name goes through it too.
void DAlerteInfo::Initialise()
{
    if (!titre.EstVide())
        titreParDefaut = false;
    else if (!avecDecoration)
        titre = UniChaine(u"Quorvel");
    else
        titre = RoutinesGeneralesQt::DonneNomApplicationDecoray(DonneDecoration());
    message = Typographie(message);
    explication = Typographie(explication);
    titre = Typographie(titre);
    texteCase = Typographie(texteCase);
}

bool DAlerteInfo::EstTitreParDefaut() const
{
    // The switch is read at each call, so turning decoration on changes the answer for alerts that
    // already exist.
    return titreParDefaut && !avecDecoration;
}

bool DAlerteInfo::EstNULL() const
{
    return type == kInconnu && message.EstVide() && explication.EstVide() && titre.EstVide() &&
           texteCase.EstVide() && note.EstVide();
}

UniChaine DAlerteInfo::DonneChainePourStdException() const
{
    return message + UniChaine(u" ") + DonneExplication();
}

// Every field ends with a tab, the last included; the checkbox text adds a field only when there
// is one, so a line has three or four.
UniChaine DAlerteInfo::DonneMessagePourJournalisation() const
{
    UniChaine const tab(u"\t");
    UniChaine ligne = UniChaine(MotJournal(type)) + tab + message + tab + DonneExplication() + tab;
    if (!texteCase.EstVide())
        ligne += texteCase + tab;
    return ligne;
}

void DAlerteInfo::MetsDecorationTitreDialogue(bool avec)
{
    avecDecoration = avec;
}

void DAlerteInfo::MetsDecorationTitreDialogueChaine(UniChaine const &decoration)
{
    DonneDecoration() = decoration;
}

UniChaine &DAlerteInfo::DonneDecoration()
{
    // Allocated at first use and never destroyed, so alerts built during static initialisation or
    // destruction still find it.
    static UniChaine *const decoration = new UniChaine(); // kept until the process ends
    return *decoration;
}

DAlerteInfoAssertionQt::DAlerteInfoAssertionQt(eTypeDialogue t, UniChaine const &m, UniChaine const &e)
    : DAlerteInfo(t, m, e, UniChaine())
{
}

DAlerteInfoErreur::DAlerteInfoErreur(ContexteLocalisation const &contexte, DLocale locale, eTypeDialogue t,
                                     UniChaine const &m, UniChaine const &e, int code, UniChaine const &ti,
                                     int detail1, int detail2)
    : DAlerteInfo(t, m, e, ti)
{
    // -1 stands for "no number", here and for both details. Code 5 with details 12 and -1 appends
    // a blank line, then the localised text ending in "5;", then " 12;". All this comes after the
    // base constructor, so it does not go through Typographie.
    if (code != -1) {
        // "Code Erreur : {1};" with a no-break space before the colon.
        static ChaineLocalisable const kCode(
            "Code Erreur\xC2\xA0: {1};",
            "Pour message d'erreur g\xC3\xA9n\xC3\xA9ral avec des num\xC3\xA9ros d'erreurs. Point-virgule \xC3\xA0 la fin.",
            "Noyau");
        std::string texte = contexte.DonneChaine(kCode, locale);
        std::string const marque = "{1}";
        std::size_t const p = texte.find(marque);
        // A translation that lacks the marker is kept as it is, without the number.
        if (p != std::string::npos)
            texte.replace(p, marque.size(), std::to_string(code));
        explication += UniChaine(u"\n\n ");
        explication += UniChaine(texte, UniChaine::kCodageUTF8);
    }
    for (int n : {detail1, detail2}) {
        if (n != -1)
            explication += UniChaine(" " + std::to_string(n) + ";", UniChaine::kCodageUTF8);
    }
}

void DAlerteDeleguay::MetsDAlerteDeleguay(DAlerteDeleguay *d)
{
    delegue.store(d);
}

void DAlerteDeleguay::MetsDAlerteDeleguayStd()
{
    // One static object serves every call, so installing it again is harmless and its address
    // stays valid until static destruction.
    static DAlerteDeleguayStd standard;
    delegue.store(&standard);
}

int DAlerteDeleguay::DAlerteParDeleguay(DAlerteInfo const &alerte)
{
    // Loaded once, so the null test and the call see the same delegate even if another thread
    // replaces it in between.
    DAlerteDeleguay *d = delegue.load();
    return d != nullptr ? d->TraiteDAlerte(alerte) : 0;
}

int DAlerteDeleguay::DAlerteRappelParDeleguay(DAlerteInfo const &alerte, UniChaine const &cle)
{
    DAlerteDeleguay *d = delegue.load();
    return d != nullptr ? d->TraiteDAlerteRappel(alerte, cle) : 0;
}

int DAlerteDeleguayStd::TraiteDAlerte(DAlerteInfo const &alerte)
{
    std::string const ligne = static_cast<QString>(alerte.DonneMessagePourJournalisation()).toStdString() + "\n";
    std::fputs(ligne.c_str(), stderr);
    // Flushed at once so that the line is out even if the process stops right after the alert.
    std::fflush(stderr);
    return 0;
}

int DAlerteDeleguayStd::TraiteDAlerteRappel(DAlerteInfo const &alerte, UniChaine const &)
{
    // The reminder key is ignored: the alert is written each time, and the answer is 0 as for a
    // plain alert.
    return TraiteDAlerte(alerte);
}
