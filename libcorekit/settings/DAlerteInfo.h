#pragma once

#include <vector>

#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniChaine.h"

// The description of one user-facing message: its kind, message, explanation,
// note, window title, the text of the check box that refuses further warnings,
// a display duration, a size mode and an HTML flag. Every constructor but the
// default and copy constructors normalises the alert: an empty title becomes
// the product name (or, with decoration on, "decoration (application name)"),
// and the message, explanation, title and check-box text get French typography
// (’ for ', no-break spaces inside « », LF line ends). The note is left as given.
class DAlerteInfo {
public:
    enum eTypeDialogue : int32_t {
        kInconnu = 0,
        kQuestion = 1,
        kInformation = 2,
        kAvertissement = 3,
        kErreur = 4,
        kAutre = 5,
        kAvertissement2 = 6, // a warning shown as a system notification
        kImage = 8,
    };

    DAlerteInfo() = default;
    DAlerteInfo(eTypeDialogue type, UniChaine const &message, UniChaine const &explication, UniChaine const &titre);
    DAlerteInfo(eTypeDialogue type, UniChaine const &message, UniChaine const &explication, UniChaine const &titre,
                UniChaine const &texteCase);
    DAlerteInfo(eTypeDialogue type, UniChaine const &message, UniChaine const &explication, UniChaine const &titre,
                UniChaine const &texteCase, UniChaine const &note);
    DAlerteInfo(eTypeDialogue type, UniChaine const &message, float dureeEnSecondes, bool tailleDynamique);
    // The explanation is "<html>line<br>line...</html>" (lines are HTML fragments,
    // not escaped) and the HTML flag is set; no line leaves it empty.
    DAlerteInfo(eTypeDialogue type, UniChaine const &message, std::vector<UniChaine> lignes, UniChaine const &titre);
    // Copies the texts and the title flag; the HTML flag, duration and size mode
    // return to their defaults.
    DAlerteInfo(DAlerteInfo const &autre);
    // Copies the kind, message, explanation, title, title flag and check-box
    // text; the note, HTML flag, duration and size mode of the target stay.
    DAlerteInfo &operator=(DAlerteInfo const &autre);
    virtual ~DAlerteInfo();

    virtual UniChaine DonneExplication() const { return explication; }

    eTypeDialogue DonneTypeDialogue() const { return type; }
    eTypeDialogue DonneType() const { return type; }
    UniChaine DonneMessage() const { return message; }
    UniChaine DonneNote() const { return note; }
    UniChaine DonneTitreFenetre() const { return titre; }
    UniChaine DonneTexteCaseNePlusMAviser() const { return texteCase; }
    float DonneDureeEnSeconde() const { return duree; }
    bool EstTailleDynamique() const { return tailleDynamique; }
    bool ContientHTML() const { return html; }
    bool EstTitreParDefaut() const;
    // Only a default-constructed alert: kind 0 and no text.
    bool EstNULL() const;

    // The message, a space, then the explanation.
    UniChaine DonneChainePourStdException() const;
    // "(word)\tmessage\texplanation\t" and "check-box text\t" when there is one.
    UniChaine DonneMessagePourJournalisation() const;

    static void MetsDecorationTitreDialogue(bool avec);
    static void MetsDecorationTitreDialogueChaine(UniChaine const &decoration);

protected:
    bool html = false;
    eTypeDialogue type = kInconnu;
    UniChaine message;
    UniChaine explication;
    UniChaine note;
    UniChaine titre;
    bool titreParDefaut = true;
    UniChaine texteCase;
    float duree = -1.0f;
    bool tailleDynamique = false;

private:
    void Initialise();
    static UniChaine &DonneDecoration();
    static bool avecDecoration;
};

// An alert for a failed assertion: the default title.
class DAlerteInfoAssertionQt : public DAlerteInfo {
public:
    DAlerteInfoAssertionQt(eTypeDialogue type, UniChaine const &message, UniChaine const &explication);
    DAlerteInfoAssertionQt(DAlerteInfoAssertionQt const &) = default;
};

// An error alert whose explanation ends with the error numbers: "\n\n " and the
// localised "Code Erreur : n;" for a code other than -1, then " n;" for each
// detail other than -1.
class DAlerteInfoErreur : public DAlerteInfo {
public:
    DAlerteInfoErreur(ContexteLocalisation const &contexte, DLocale locale, eTypeDialogue type,
                      UniChaine const &message, UniChaine const &explication, int code, UniChaine const &titre,
                      int detail1, int detail2);
    DAlerteInfoErreur(DAlerteInfoErreur const &) = default;
    DAlerteInfoErreur(DAlerteInfoErreur &&) = default;
    DAlerteInfoErreur &operator=(DAlerteInfoErreur const &) = default;
};

// Where code without a window sends its alerts: the delegate the application
// installs at start-up (not owned). With none installed alerts are dropped and
// the answer is 0. Installed and removed during start-up and shut-down only.
class DAlerteDeleguay {
public:
    DAlerteDeleguay() = default;
    DAlerteDeleguay(DAlerteDeleguay const &) = default;
    DAlerteDeleguay &operator=(DAlerteDeleguay const &) = default;
    virtual ~DAlerteDeleguay() = default;
    // The answer of the dialogue (a button code), 0 for none.
    virtual int TraiteDAlerte(DAlerteInfo const &alerte) = 0;
    // cle: where the user's refusal of further warnings is remembered.
    virtual int TraiteDAlerteRappel(DAlerteInfo const &alerte, UniChaine const &cle) = 0;

    static void MetsDAlerteDeleguay(DAlerteDeleguay *delegue);
    static void MetsDAlerteDeleguayStd();
    static int DAlerteParDeleguay(DAlerteInfo const &alerte);
    static int DAlerteRappelParDeleguay(DAlerteInfo const &alerte, UniChaine const &cle);
};

// Writes the alert's log form and a newline to the standard error stream.
class DAlerteDeleguayStd : public DAlerteDeleguay {
public:
    int TraiteDAlerte(DAlerteInfo const &alerte) override;
    int TraiteDAlerteRappel(DAlerteInfo const &alerte, UniChaine const &cle) override;
};
