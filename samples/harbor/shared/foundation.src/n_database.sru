$KWExportHeader$n_database.sru
$KWExportComments$The connection to the Harbor database
forward
global type n_database from transaction
end type
end forward

global type n_database from transaction
string dbms = "ODBC"
end type
global n_database n_database

forward prototypes
public function boolean of_connect (string as_source)
public subroutine of_disconnect ()
end prototypes

public function boolean of_connect (string as_source);dbparm = "DSN=" + as_source
connect using this;
return sqlcode = 0
end function

public subroutine of_disconnect ();disconnect using this;
end subroutine
