#pragma once

class ProcedureCall;

// zelv_mag_Watch_Item_On_Location called by the shifting screen (operation "S"): the items of
// a location with their package quantities and the block value on the location's own material.
int shiftItemsOnLocation(ProcedureCall& call);
