// The program's entry point: the application object and the main window.
#include "Application.h"
#include "TForm1.h"

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    TForm1 form1;
    form1.show();
    return app.exec();
}
