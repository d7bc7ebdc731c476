/*
 * Plays the web server inside the test process, driven by the same event loop as the code under
 * test. Connexion takes in each pending socket, and Lecture gathers the request until its headers
 * are complete, then acts once according to the Conduite given at construction. Reply and opening
 * bytes are therefore set before the client connects, while the public counters and the request
 * text are read afterwards.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for the tests of the web list: it answers
// every request with a fixed reply, or never answers, or streams without end.

#include <QApplication>
#include <QByteArray>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <vector>

class ServeurHttp {
  public:
    enum class Conduite { Reponse, Muet, Flot };

    explicit ServeurHttp(Conduite c = Conduite::Reponse) : conduite_(c) {
        // Port 0 lets the system pick a free port, so tests running side by side do not collide;
        // Site and Hote report the one obtained.
        serveur_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&serveur_, &QTcpServer::newConnection, [this] { Connexion(); });
    }
    ~ServeurHttp() {
        // The QPointer entries turn null for sockets already deleted, which are skipped.
        for (const QPointer<QTcpSocket>& s : sockets_)
            if (s) s->abort();
    }

    // A complete reply: status line, headers and body.
    void Repondre(const QByteArray& statut, const QByteArray& type, const QByteArray& corps) {
        reponse_ = "HTTP/1.1 " + statut + "\r\n";
        if (!type.isEmpty()) reponse_ += "Content-Type: " + type + "\r\n";
        // The length counts the body's bytes: a body of "abc" announces 3.
        reponse_ += "Content-Length: " + QByteArray::number(corps.size()) +
                    "\r\nConnection: close\r\n\r\n" + corps;
    }
    void Page(const QByteArray& corps) { Repondre("200 OK", "text/html", corps); }
    // With Flot: what the endless body begins with.
    void Debut(const QByteArray& debut) { debut_ = debut; }

    QString Site() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(serveur_.serverPort());
    }
    QString Hote() const { return QStringLiteral("127.0.0.1:%1").arg(serveur_.serverPort()); }
    quint16 Port() const { return serveur_.serverPort(); }
    void Fermer() { serveur_.close(); }

    QByteArray Requete;       // the first request received
    qint64 OctetsEnvoyes = 0; // body bytes streamed
    int Connexions = 0;
    bool SablierPendantRequete = false;

  private:
    void Connexion() {
        while (QTcpSocket* s = serveur_.nextPendingConnection()) {
            ++Connexions;
            sockets_.emplace_back(s);
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { Lecture(s); });
        }
    }
    void Lecture(QTcpSocket* s) {
        Requete += s->readAll();
        // A request may arrive in pieces, so nothing is sent before the blank line that ends its
        // headers. Once repondu_ is set, later data is only added to Requete.
        if (!Requete.contains("\r\n\r\n") || repondu_) return;
        repondu_ = true;
        const QCursor* c = QApplication::overrideCursor();
        // Sampled while the client is waiting, to show whether it had put up the wait cursor.
        SablierPendantRequete = c && c->shape() == Qt::WaitCursor;
        switch (conduite_) {
        case Conduite::Reponse:
            s->write(reponse_);
            s->disconnectFromHost();
            break;
        // The connection stays open without a byte, leaving the client to its own time limit.
        case Conduite::Muet:
            break;
        case Conduite::Flot:
            // No Content-Length is sent, so the client can find the end of the body only when the
            // connection closes.
            s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n" +
                     debut_);
            // Each write that goes out triggers the next: 8 KiB are added while less than 16 KiB
            // is unsent, which keeps memory use small. Filling stops at 64 MiB, after 8192 full
            // blocks. Headers and debut_ are not counted in OctetsEnvoyes.
            QObject::connect(s, &QTcpSocket::bytesWritten, s, [this, s] {
                if (s->bytesToWrite() < 16 * 1024 && OctetsEnvoyes < 64 * 1024 * 1024) {
                    const QByteArray bloc(8 * 1024, 'x');
                    OctetsEnvoyes += s->write(bloc);
                }
            });
            break;
        }
    }
    QTcpServer serveur_;
    Conduite conduite_;
    QByteArray reponse_;
    QByteArray debut_;
    bool repondu_ = false;
    std::vector<QPointer<QTcpSocket>> sockets_;
};
