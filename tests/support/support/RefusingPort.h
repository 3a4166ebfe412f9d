#pragma once
// A loopback port that refuses every connection for as long as this object lives.

#include <QHostAddress>
#include <QTcpSocket>

// The port is held by a socket that is bound but never listens, so a connect to it is refused, and no
// other program can take it meanwhile: a port merely released after a listen can be given to any test
// device started on the machine in between, and a connect then reaches that device.
class RefusingPort
{
public:
    RefusingPort() { m_socket.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress); }

    bool isHeld() const { return m_socket.state() == QAbstractSocket::BoundState; }
    quint16 port() const { return m_socket.localPort(); }

private:
    QTcpSocket m_socket;
};
