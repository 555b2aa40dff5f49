$KWExportHeader$orders.sra
$KWExportComments$Harbor Chandlery order entry
forward
global type orders from application
end type
end forward

global type orders from application
string appname = "orders"
end type
global orders orders

event open;n_database ln_database
ln_database = create n_database
if ln_database.of_connect("harbor") then Open(w_orders)
end event
