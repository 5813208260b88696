#pragma once

class Connection;
struct Failure;
class QString;

// What every data service reaches without knowing the application: the shared connection
// and the error reporter. The application sets both; tests set their own.
class ErrorReporterInterface {
public:
    virtual ~ErrorReporterInterface() = default;
    virtual void ShowError(int eErrType, const QString& strObjectName, const QString& strFunctionName,
                           const Failure& vErr, const QString& strMsg) = 0;
};

namespace Session {
// The one open database connection, or nullptr before a successful login.
Connection* connection();
void setConnection(Connection* connection);

// The one error reporter.
ErrorReporterInterface* errorReporter();
void setErrorReporter(ErrorReporterInterface* reporter);

// The connection, or a Failure when the program is not logged in.
Connection& requireConnection();

// How data services and modules report a trapped failure: through the error reporter with
// severity 4, their class or module name, the procedure name and no extra text. The program
// makes its reporter at start; without one the failure goes to the debug output.
void reportFailure(const QString& objectName, const QString& procedureName, const Failure& failure);
}
