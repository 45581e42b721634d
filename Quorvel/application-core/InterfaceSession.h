#pragma once

// The end of the desktop session as the program sees it: what the session
// manager lets it do while it saves its work. The product's form wraps Qt's
// QSessionManager (X11 session management, when a session manager runs); the
// termination signals use the form without interaction; tests give a fake.
class InterfaceSession {
public:
    virtual ~InterfaceSession() = default;

    // Whether the program may ask the user questions (closing windows that
    // may ask about unsaved work).
    virtual bool PermetInteraction() = 0;
    // Asks the session manager not to end the session.
    virtual void Annule() = 0;
    // Tells the session manager that the program is done with the session.
    virtual void Libere() = 0;
};

class QSessionManager;

// Qt's session manager: "allows interaction", cancel and release.
class SessionQt final : public InterfaceSession {
public:
    explicit SessionQt(QSessionManager &gestionnaire) : monGestionnaire(gestionnaire) {}
    bool PermetInteraction() override;
    void Annule() override;
    void Libere() override;

private:
    QSessionManager &monGestionnaire;
};

// An end without a session manager to ask (a termination signal): no
// interaction, nothing to cancel or release.
class SessionSansInteraction final : public InterfaceSession {
public:
    bool PermetInteraction() override { return false; }
    void Annule() override {}
    void Libere() override {}
};
