// A test program that starts the throw-away PostgreSQL server and then waits
// to be killed: the test of the server's clean-up kills it, as a crash or a
// timeout kills a test program, and checks that no server is left running.
// Writes the server's folder (or "none: " and the reason) as its first line.
#include "platform/PgTestServer.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString whyNot;
    qvktest::PgTestServer* server = qvktest::PgTestServer::instance(&whyNot);
    std::printf("%s\n", server ? qPrintable(server->folder()) : qPrintable(QStringLiteral("none: ") + whyNot));
    std::fflush(stdout);
    // Waits for the end of the standard input, which the test never sends.
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
    }
    return 0;
}
